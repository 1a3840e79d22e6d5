#include "platform/gui/Form.h"

#include "platform/ScopeExit.h"
#include "platform/gui/Application.h"
#include "platform/gui/Handlers.h"
#include "platform/gui/Help.h"

#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm::TForm(const QString& name, const QString& caption, QSize leastSize, int helpContext)
    : HelpContext(helpContext), LeastSize(leastSize) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(leastSize);
}

void TForm::ShowModal() {
    Prepare();
    exec();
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
    ShowHelpTopic(HelpContext);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && HelpContext != 0)
        RunGuarded(&TForm::HelpButtonClick, this);
    else
        QDialog::keyPressEvent(event);
}

TProgressForm::TProgressForm(const QString& name, const QString& caption, QSize leastSize)
    : TForm(name, caption, leastSize) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TProgressForm::ShowDuring(const std::function<void()>& work) {
    Show();
    const TScopeExit hider([this] { hide(); });
    AwaitFocus();
    work();
}

// Qt hands a focus that comes to a blocked window on to the modal one. Were that gone again before it had
// arrived, as after a quick operation, no window of ours would count as active and all shortcuts be dead.
void TProgressForm::AwaitFocus() {
    constexpr int patience = 300; // milliseconds; the window manager is free to refuse
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(patience);
    const auto await = [&timer](const auto& done) {
        while (!done() && timer.isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    };
    await([this] { return windowHandle()->isExposed(); });
    activateWindow();
    await([this] { return QApplication::focusWindow() == windowHandle(); });
}

void CentreOnScreen(QWidget& window) {
    const auto* owner = FrontWindow();
    const auto* screen = (owner ? owner : &window)->screen();
    window.move(screen->availableGeometry().center() - window.rect().center());
}
