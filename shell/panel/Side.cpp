#include "shell/panel/Side.h"

#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QHeaderView* NewHeader(const QString& name) {
    auto* header = Named<QHeaderView>(name, Qt::Horizontal);
    auto* captions = new QStandardItemModel(header);
    captions->setHorizontalHeaderLabels({"Name", "Ext", "Size", "Date", "Time"});
    header->setModel(captions);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
    header->setMaximumSectionSize(WidestColumn);
    header->setFixedHeight(header->sizeHint().height());
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return header;
}

} // namespace

TSide::TSide(const QString& name)
    : DriveCombo(Named<TDriveCombo>(name + "DriveCombo")),
      RootButton(Named<QToolButton>(name + "RootButton")),
      DirectoryPanel(Named<TBar>(name + "DirectoryPanel", 17)), Header(NewHeader(name + "Header")),
      FMPanel(Named<TFMPanel>(name + "FMPanel", DirectoryPanel, Named<TBar>(name + "FilePanel", 19),
                              Named<TBar>(name + "InfoPanel", 19))) {
    setObjectName(name + "Panel");

    DriveCombo->setFixedWidth(std::max(153, 24 * fontMetrics().averageCharWidth()));
    DriveCombo->setFocusPolicy(Qt::ClickFocus);
    RootButton->setIcon(Glyph("root"));
    RootButton->setToolTip("Go to root");
    RootButton->setAutoRaise(true);
    RootButton->setFocusPolicy(Qt::NoFocus);
    auto* comboPanel = Named<QWidget>(name + "ComboPanel");
    comboPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(comboPanel);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    row->addWidget(DriveCombo);
    row->addWidget(RootButton);
    row->addStretch();

    auto bold = DirectoryPanel->font();
    bold.setBold(true);
    DirectoryPanel->setFont(bold);
    DirectoryPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetActive(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    for (auto* control : std::initializer_list<QWidget*>{comboPanel, DirectoryPanel, Header, FMPanel,
                                                         FMPanel->FilePanel, FMPanel->InfoPanel})
        column->addWidget(control);
}

void TSide::ShowColumnWidths() {
    for (int column = 0; column < ColumnCount; ++column)
        Header->resizeSection(column, FMPanel->Widths().*Columns[column]);
}

void TSide::SetActive(bool active) {
    DirectoryPanel->SetColors(active ? clActiveCaption : clInactiveCaption,
                              active ? clCaptionText : clInactiveCaptionText);
}
