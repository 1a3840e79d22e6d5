// A captioned box of radio buttons, one for each of a fixed number of choices.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)

public:
    TRadioGroup(const QString& caption, const QStringList& items, int itemIndex = 0);

    QStringList Items() const;
    // Only renames: a choice without a new text keeps its own, and texts beyond the last are dropped.
    void SetItems(const QStringList& items);

    int ItemIndex() const { return Buttons.checkedId(); }
    void SetItemIndex(int index);

private:
    QButtonGroup Buttons;
};
