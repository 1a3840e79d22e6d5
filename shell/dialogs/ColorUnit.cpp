#include "shell/dialogs/ColorUnit.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Dialogs.h"
#include "shell/Settings.h"
#include "shell/panel/FMPanel.h"

#include <QGridLayout>
#include <QPainter>

namespace {

constexpr struct {
    const char *Caption, *Swatch, *Button;
    TColor TPanelColors::*Color;
} Rows[] = {
    {"Back color:", "BackPanel", "ChangeBack", &TPanelColors::Color},
    {"Cursor color:", "CursorPanel", "ChangeCursor", &TPanelColors::CursorColor},
    {"File color:", "FileColorPanel", "ChangeFile", &TPanelColors::FileColor},
    {"Selected file color:", "SelPanel", "ChangeSel", &TPanelColors::SelColor},
    {"Current file color:", "CurrFilePanel", "ChangeCurr", &TPanelColors::CurrColor},
    {"Current selected file color:", "CurrSelPanel", "ChangeCurSel", &TPanelColors::CurSelColor},
};

class TSwatch : public QFrame {
public:
    explicit TSwatch(const TColor& color) : Color(color) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setMinimumWidth(72);
    }

private:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(contentsRect(), ToQColor(Color));
        QFrame::paintEvent(event);
    }

    const TColor& Color;
};

} // namespace

TColorForm::TColorForm(TFMPanel& leftPanel, TFMPanel& rightPanel)
    : TOkCancelForm("ColorForm", "Select Color", {}, 6031), LeftPanel(leftPanel), RightPanel(rightPanel) {
    auto bold = font();
    bold.setBold(true);
    auto* grid = new QGridLayout;
    for (int line = 0; const auto& row : Rows) {
        auto* button = NewButton(row.Button, "change", this, [this, &row] { ChangeClick(row.Color); });
        auto* label = NewLabel("Label" + QString::number(line + 1), row.Caption, button);
        label->setFont(bold);
        grid->addWidget(label, line, 0, Qt::AlignRight);
        grid->addWidget(Named<TSwatch>(row.Swatch, Colors.*row.Color), line, 1);
        grid->addWidget(button, line++, 2);
    }
    Arrange({grid});
}

void TColorForm::FormActivate() {
    Colors = LeftPanel.Colors();
}

void TColorForm::ChangeClick(TColor TPanelColors::*color) {
    if (const auto picked = SelectColor(ToQColor(LeftPanel.Colors().*color)))
        Colors.*color = FromQColor(*picked);
    update();
}

void TColorForm::OkButtonClick() {
    LeftPanel.SetColors(Colors);
    RightPanel.SetColors(Colors);
    SaveColors(SettingsFile, Colors);
    accept();
}
