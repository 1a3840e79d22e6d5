#include "platform/gui/Form.h"

#include "platform/ScopeExit.h"
#include "platform/gui/Handlers.h"
#include "platform/gui/Help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

TProgressForm* RunningProgress = nullptr;

// The widget whose window it is, if it is one of ours.
QWidget* WidgetOf(const QWindow* window) {
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

int DepthOf(const QWindow* window) {
    int depth = 0;
    while ((window = window->transientParent()))
        ++depth;
    return depth;
}

// Over the windows below it, with the windows that belong to it over it, in their order.
void RaiseWithItsOwn(QDialog& dialog) {
    std::vector<QWidget*> raised{&dialog};
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && dialog.windowHandle()->isAncestorOf(widget->windowHandle()))
            raised.push_back(widget);
    std::ranges::stable_sort(raised, {},
                             [](const QWidget* widget) { return DepthOf(widget->windowHandle()); });
    for (auto* widget : raised)
        widget->raise();
}

// A window manager may iconify the windows that a dialog belongs to along with it. So they come back
// together, and the keyboard goes to the dialog, or to the window it belongs to when it takes no focus.
void BringBack(QDialog& dialog) {
    QWidget* focused = nullptr;
    for (const auto* window = dialog.windowHandle(); window; window = window->transientParent()) {
        auto* widget = WidgetOf(window);
        if (!widget)
            break;
        if (widget->isMinimized())
            widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
        if (!focused && !widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            focused = widget;
    }
    if (focused)
        focused->activateWindow();
    RaiseWithItsOwn(dialog);
    // The window manager raises the window that it activates when it gets to it, maybe over its own dialogs.
    constexpr int settled = 150; // milliseconds
    QTimer::singleShot(settled, &dialog, [&dialog] { RaiseWithItsOwn(dialog); });
}

// Puts a minimised dialog straight back, progress windows too: minimised, one would take the whole program
// along and leave nothing to click that brings it back.
class TStaysUp : public QObject {
public:
    explicit TStaysUp(QDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange)
            return false; // among them those that a dialog is sent while it is being destroyed
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isMinimized())
            QTimer::singleShot(0, dialog, [dialog] { BringBack(*dialog); });
        return false;
    }
};

} // namespace

TForm::TForm(const QString& name, const QString& caption, QSize leastSize, int helpContext)
    : HelpContext(helpContext), LeastSize(leastSize) {
    GiveDialogFrame(*this);
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(leastSize);
}

void TForm::MakeResizable() {
    Resizable = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

bool TForm::ShowModal() {
    Prepare();
    return exec() == Accepted;
}

void TForm::Show() {
    Prepare();
    show();
}

void TForm::Prepare() {
    RunGuarded(&TForm::FormActivate, this);

    // Only now, since a language file or the handler may have changed the texts.
    ensurePolished();
    layout()->activate();
    auto needed = (Resizable ? size() : sizeHint()).expandedTo(LeastSize);
    if (hasHeightForWidth())
        needed.setHeight(std::max(heightForWidth(needed.width()), LeastSize.height()));
    if (Resizable)
        resize(needed);
    else
        setFixedSize(needed);

    FocusFirstControl();
    // A form hidden while it was minimised would come up minimised again, and the program with it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    CentreOnScreen(*this);
    create();
    const auto* owner = FrontWindow();
    windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

// Left alone, Qt would return to the control that had the focus
// when the form was closed, and Enter would press Cancel again.
void TForm::FocusFirstControl() {
    for (auto* control = nextInFocusChain(); control != this; control = control->nextInFocusChain()) {
        if (control->isVisibleTo(this) && (control->focusPolicy() & Qt::TabFocus) != 0) {
            control->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->selectAll();
            return;
        }
    }
}

void TForm::HelpButtonClick() {
    ShowHelpTopic(HelpContext, FrontWindow());
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && HelpContext != 0)
        RunGuarded(&TForm::HelpButtonClick, this);
    else
        QDialog::keyPressEvent(event);
}

// A form that closes right behind a message box, while the focus is still on its way back, takes the focus
// along, and the keyboard is dead until the user clicks. So it waits for it.
void TForm::done(int result) {
    constexpr int patience = 500; // milliseconds; the user may be busy in another program
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(patience);
    while (isVisible() && QApplication::focusWindow() != windowHandle() && timer.isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    QDialog::done(result);
}

// A window that may be gone within milliseconds must neither take the focus nor be modal in Qt's sense: Qt
// and the window manager would come to disagree on where the focus is, and no shortcut work any more. The
// focus stays where it is, and the form takes the input by a filter.
TProgressForm::TProgressForm(const QString& name, const QString& caption, QSize leastSize)
    : TForm(name, caption, leastSize) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TProgressForm::ShowDuring(const std::function<void()>& work) {
    Show();
    RunningProgress = this;
    qApp->installEventFilter(this);
    const TScopeExit hider([this] {
        qApp->removeEventFilter(this);
        RunningProgress = nullptr;
        hide();
    });
    work();
}

bool TProgressForm::eventFilter(QObject* watched, QEvent* event) {
    // Qt offers a key as a shortcut, of any window, before it delivers it: to the focused control, and again
    // when the key is passed on to ours. A key from another window is for our control alone.
    if (Forwarding && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    const auto* control =
        event->type() == QEvent::ShortcutOverride ? qobject_cast<QWidget*>(watched) : nullptr;
    const auto* window = control ? control->window()->windowHandle() : qobject_cast<QWindow*>(watched);
    const bool isClose = event->type() == QEvent::Close;
    if (!window || !(event->isInputEvent() || isClose) || window == windowHandle() ||
        windowHandle()->isAncestorOf(window))
        return TForm::eventFilter(watched, event);

    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (isKey && !static_cast<QKeyEvent*>(event)->isAutoRepeat() && focusWidget()) {
        Forwarding = true;
        QApplication::sendEvent(focusWidget(), event);
        Forwarding = false;
    }
    event->setAccepted(!isClose); // an accepted key starts no shortcut
    return true;
}

QWidget* FrontWindow() {
    auto* modal = QApplication::activeModalWidget();
    if (RunningProgress && !(modal && modal->parentWidget() == RunningProgress))
        return RunningProgress;
    if (modal)
        return modal;
    for (auto* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window && !window->parentWidget())
            return window;
    return nullptr;
}

void GiveDialogFrame(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    new TStaysUp(dialog);
}

void CentreOnScreen(QWidget& window) {
    const auto* owner = FrontWindow();
    const auto* screen = (owner ? owner : &window)->screen();
    window.move(screen->availableGeometry().center() - window.rect().center());
}
