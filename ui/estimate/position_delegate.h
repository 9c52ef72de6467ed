#pragma once

// The editors of the list's cells: the alloy from the catalogue's list, and
// number texts that take only the characters the calculator window's boxes
// take, so that a list and the window read the same texts.

#include <QStyledItemDelegate>

namespace ui::estimate {

class PositionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

} // namespace ui::estimate
