#include "platform/gui/Dialogs.h"

#include "platform/ScopeExit.h"
#include "platform/gui/Form.h"
#include "platform/gui/Handlers.h"
#include "platform/gui/Help.h"
#include "platform/gui/Strings.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QWindow>

#include <map>

namespace {

int Run(QDialog& dialog, int helpContext = 0) {
    GiveDialogFrame(dialog);
    if (helpContext != 0)
        Connect(new QShortcut(Qt::Key_F1, &dialog), &QShortcut::activated, &dialog,
                [helpContext] { ShowHelpTopic(helpContext, FrontWindow()); });

    // No hourglass while it is the user's turn.
    const bool busy = QApplication::overrideCursor();
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const TScopeExit restorer([busy] {
        if (busy)
            QApplication::restoreOverrideCursor();
    });
    return dialog.exec();
}

// An operation may report a thousand failures in a row. So its reports leave the progress window, which
// already shuts out all others, uncovered and usable: its Cancel button is the way out.
void RunBelow(const TProgressForm& progress, QMessageBox& box) {
    box.setModal(false);
    GiveDialogFrame(box);
    box.adjustSize();
    constexpr int roomForFrame = 48; // which the window manager may not have added yet
    box.move(progress.x() + (progress.width() - box.width()) / 2,
             progress.y() + progress.height() + roomForFrame);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.activateWindow(); // the keyboard is the report's, whatever the window manager thinks of new windows
    loop.exec();
}

// The window manager hands the focus back to the progress window, which takes none, so the keyboard would be
// dead until the user clicked. The window that the operation runs for takes it instead.
void GiveFocusBack(const TProgressForm& progress) {
    if (auto* owner = progress.windowHandle()->transientParent())
        owner->requestActivate();
}

QMessageBox::Icon IconOf(TMessageIcon icon) {
    switch (icon) {
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    case TMessageIcon::Exclamation:
        return QMessageBox::Warning;
    case TMessageIcon::Stop:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// Qt would sort the buttons by their roles, as the desktop orders them; ours stand as the caller lists them.
QPushButton* AddButton(QMessageBox& box, TAnswer answer) {
    const auto caption = [answer] {
        switch (answer) {
        case TAnswer::Yes:
            return "&Yes";
        case TAnswer::No:
            return "&No";
        case TAnswer::Cancel:
            return "Cancel";
        case TAnswer::All:
            return "&All";
        default:
            return "OK";
        }
    };
    return box.addButton(caption(), QMessageBox::YesRole); // one role for all, and the box closes on each
}

// A program has no extension here; it is a file that may be run.
class TProgramFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = static_cast<QFileSystemModel*>(sourceModel());
        const auto file = files->fileInfo(files->index(row, 0, parent));
        return file.isDir() || file.isExecutable();
    }
};

void ApplyFilter(QFileDialog& dialog, const std::string& filter, int index) {
    const auto parts = ToQString(filter).split('|');
    const bool programs = parts.size() == 2 && parts[1] == "*.exe";
    if (programs) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new TProgramFilter(&dialog));
    }

    QStringList choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const auto mask = programs || parts[i + 1] == "*.*" ? "*" : parts[i + 1];
        choices << parts[i].section(" (", 0, 0) + " (" + mask + ')';
    }
    dialog.setNameFilters(choices);
    dialog.selectNameFilter(choices.value(index - 1));
}

std::optional<std::string> ChosenPath(QFileDialog& dialog, int helpContext = 0) {
    if (Run(dialog, helpContext) != QDialog::Accepted)
        return std::nullopt;
    return FromQString(dialog.selectedFiles().value(0));
}

} // namespace

TAnswer MessageDialog(const TMessage& message) {
    QMessageBox box(FrontWindow());
    box.setWindowTitle(message.Title.empty() ? QApplication::applicationName() : PlainTitle(message.Title));
    box.setIcon(IconOf(message.Icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(message.Text).replace("\r\n", "\n"));
    // A short text alone would leave no room for the title.
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->setColumnMinimumWidth(grid->columnCount() - 1, 240);

    std::map<TAnswer, QPushButton*> buttons;
    for (const auto answer : message.Buttons)
        buttons[answer] = AddButton(box, answer);
    const auto closed = buttons.contains(TAnswer::Cancel) ? TAnswer::Cancel
                        : buttons.contains(TAnswer::No)   ? TAnswer::No
                                                          : message.Buttons.front();
    box.setDefaultButton(buttons[message.Buttons.front()]);
    box.setEscapeButton(buttons[closed]);

    const auto* progress = dynamic_cast<TProgressForm*>(box.parentWidget());
    if (progress && buttons.size() == 1)
        RunBelow(*progress, box);
    else
        Run(box);
    if (progress)
        GiveFocusBack(*progress);
    for (const auto& [answer, button] : buttons)
        if (button == box.clickedButton())
            return answer;
    return closed;
}

std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                      const std::string& proposal) {
    constexpr int roomForAPath = 440;
    QInputDialog dialog(FrontWindow());
    dialog.setWindowTitle(PlainTitle(title));
    dialog.setLabelText(PlainCaption(prompt));
    dialog.setTextValue(ToQString(proposal));
    auto* label = dialog.findChild<QLabel*>();
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(std::max(label->sizeHint().width(), roomForAPath));
    if (Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return FromQString(dialog.textValue());
}

std::optional<std::string> SelectDirectory(const std::string& start) {
    QFileDialog dialog(FrontWindow(), "Select Directory", ToQString(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return ChosenPath(dialog);
}

std::optional<QColor> SelectColor(const QColor& preset) {
    QColorDialog dialog(preset, FrontWindow());
    return Run(dialog) == QDialog::Accepted ? std::optional(dialog.selectedColor()) : std::nullopt;
}

std::optional<std::string> TFileDialog::Execute() const {
    QFileDialog dialog(FrontWindow(), ToQString(Title), ToQString(InitialDir));
    dialog.setAcceptMode(Saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Saves || MayBeNew ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(ToQString(DefaultExt));
    ApplyFilter(dialog, Filter, FilterIndex);
    return ChosenPath(dialog, HelpContext);
}

bool TFontDialog::Execute() {
    QFontDialog dialog(Font, FrontWindow());
    if (Run(dialog, HelpContext) != QDialog::Accepted)
        return false;
    Font = dialog.selectedFont();
    return true;
}
