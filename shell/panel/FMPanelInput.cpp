// How a panel takes the keyboard and the mouse.
#include "platform/Paths.h"
#include "platform/gui/Handlers.h"
#include "shell/panel/FMPanel.h"
#include "shell/panel/ItemMenu.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

template <typename Event, typename... Arguments>
void Fire(const Event& event, Arguments... arguments) {
    if (event)
        RunGuarded(event, arguments...);
}

TFMPanel* PanelAt(const QWidget& window, QPoint screenPoint) {
    for (auto* widget = window.childAt(window.mapFromGlobal(screenPoint)); widget;
         widget = widget->parentWidget())
        if (auto* panel = dynamic_cast<TFMPanel*>(widget))
            return panel;
    return nullptr;
}

} // namespace

// Of all the keys that Qt's list knows, only the space bar changes the selection.
QItemSelectionModel::SelectionFlags TFMPanel::selectionCommand(const QModelIndex&,
                                                               const QEvent* event) const {
    const bool space = event && event->type() == QEvent::KeyPress &&
                       static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    return space ? QItemSelectionModel::Toggle : QItemSelectionModel::NoUpdate;
}

void TFMPanel::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    Fire(OnEnter);
}

void TFMPanel::keyPressEvent(QKeyEvent* event) {
    Fire(OnKeyDown, event->key());
    if (!event->matches(QKeySequence::SelectAll))
        QListView::keyPressEvent(event);
}

// A click toggles a row. Selecting happens on the press and deselecting on the release, so that a drag
// always takes the row along.
void TFMPanel::mousePressEvent(QMouseEvent* event) {
    const int row = indexAt(event->pos()).row();
    if (row < 0 || (Press && Press->Dragging))
        return;
    if (event->button() == Qt::RightButton) {
        RunGuarded(&TFMPanel::WMRButtonDown, this, *event);
    } else if (event->button() == Qt::LeftButton) {
        SetItemIndex(row);
        Press = TPress{event->pos(), IsSelected(row)};
        if (!Press->WasSelected)
            ToggleSelected(row);
    }
}

void TFMPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!Press)
        return;
    if (!Press->Dragging) {
        if ((event->pos() - Press->Position).manhattanLength() < QApplication::startDragDistance())
            return;
        Press->Dragging = true;
        Fire(OnStartDrag);
    }
    auto* panel = PanelAt(*window(), event->globalPosition().toPoint());
    viewport()->setCursor(panel ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    if (panel)
        Fire(panel->OnDragOver);
}

void TFMPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!Press || event->button() != Qt::LeftButton)
        return;
    const auto press = *Press;
    Press.reset();
    viewport()->unsetCursor();
    if (press.Dragging)
        Fire(OnEndDrag);
    else if (press.WasSelected)
        ToggleSelected(ItemIndex());
}

void TFMPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || ItemIndex() < 0 || indexAt(event->pos()).row() != ItemIndex())
        return mousePressEvent(event);
    // Opening an entry is not selecting it, so the first click is taken back.
    ToggleSelected(ItemIndex());
    Fire(OnDblClick);
}

void TFMPanel::WMRButtonDown(const QMouseEvent& event) {
    SetItemIndex(indexAt(event.pos()).row());
    DisplayContextMenu(JoinPath(Directory, CurrentItem().Name), this, event.globalPosition().toPoint());
}
