#include "shell/dialogs/FindFileUnit.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"

#include <QGridLayout>
#include <QPainter>
#include <QVariantAnimation>

#include <numbers>

namespace {

// A lens that circles over a sheet for as long as it is shown.
class TSearchAnimation : public QWidget {
public:
    TSearchAnimation() {
        setFixedSize(48, 48);
        auto policy = sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        setSizePolicy(policy);
        Angle.setStartValue(0.0);
        Angle.setEndValue(2 * std::numbers::pi);
        Angle.setDuration(1200);
        Angle.setLoopCount(-1);
        connect(&Angle, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

private:
    void showEvent(QShowEvent*) override { Angle.start(); }
    void hideEvent(QHideEvent*) override { Angle.stop(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Sheet.paint(&painter, 8, 8, 32, 32);
        const double angle = Angle.currentValue().toDouble();
        painter.translate(7 * std::cos(angle), 7 * std::sin(angle));
        Lens.paint(&painter, 14, 14, 24, 24);
    }

    QIcon Sheet = Glyph("file");
    QIcon Lens = Glyph("lens");
    QVariantAnimation Angle;
};

} // namespace

TFindFileForm::TFindFileForm()
    : TForm("FindFileForm", "Find file:", {620, 400}, 502), MaskEdit(Named<QLineEdit>("MaskEdit")),
      PathEdit(Named<QLineEdit>("PathEdit")),
      ResultsView(Named<TListView>("ResultsView",
                                   std::vector<TListColumn>{{"Path", 220}, {"Size", 70}, {"Date", 120}},
                                   std::bind_front(&TFindFileForm::ResultText, this))),
      Animate(Named<TSearchAnimation>("Animate")) {
    setWindowIcon(Glyph("find"));
    ResultsView->setShowGrid(false);
    ResultsView->SetWideColumn(0);

    auto* left = new QGridLayout;
    auto* right = new QVBoxLayout;
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right);

    left->addWidget(NewLabel("Label1", "Search for:", MaskEdit), 0, 0);
    left->addWidget(MaskEdit, 0, 1);
    left->addWidget(NewLabel("Label2", "Search in:", PathEdit), 1, 0);
    left->addWidget(PathEdit, 1, 1);
    left->addWidget(NewLabel("Label3", "Search results:", ResultsView), 2, 0, 1, 2);
    left->addWidget(ResultsView, 3, 0, 1, 2);

    auto* start = NewButton("StartButton", "Start!", this, &TFindFileForm::StartButtonClick);
    start->setDefault(true);
    right->addWidget(start);
    right->addWidget(NewButton("CloseButton", "Close", this, &TFindFileForm::CloseButtonClick));
    right->addWidget(NewButton("HelpButton", "Help", this, &TFindFileForm::HelpButtonClick));
    right->addWidget(Animate, 1, Qt::AlignCenter);
    right->addWidget(NewButton("GoToButton", "Go to file", this, &TFindFileForm::GoToButtonClick));
}

void TFindFileForm::FormActivate() {
    MaskEdit->setText("*.*");
    PathEdit->setText(ToQString(GetCurrentDir()));
    Animate->hide();
}

void TFindFileForm::StartButtonClick() {
    ResultsView->Reset(0);
    const auto path = FromQString(PathEdit->text());
    const auto directory = EnterableDirectory(path);
    if (!directory)
        return ShowWarning("Can not search in " + VisibleText(path) +
                               "!\r\nIt is not a directory that can be entered.",
                           ShortTitle);

    Animate->show();
    const TScopeExit stopper([this] { Animate->hide(); });
    Results = SearchFiles(FromQString(MaskEdit->text()), *directory, [] { Application().KeepPainting(); });
    ResultsView->Reset(Results.size());
    if (!Results.empty()) // digits are as wide as each other, so the largest size has the widest text
        ResultsView->FitColumn(
            1, ToQString(std::to_string(std::ranges::max(Results, {}, &TFoundFile::Size).Size)));
    ResultsView->setFocus();
}

void TFindFileForm::GoToButtonClick() {
    const auto row = ResultsView->SelectedRow();
    if (!row)
        return ShowWarning("There are no selected files!", ShortTitle);
    Chosen = Results[*row].Path;
    accept();
}

std::string TFindFileForm::ResultText(int row, int column) const {
    const auto& file = Results[row];
    if (column == 0)
        return file.Path;
    return column == 1 ? std::to_string(file.Size) : DateTimeText({file.WriteTime.Seconds & ~1LL});
}
