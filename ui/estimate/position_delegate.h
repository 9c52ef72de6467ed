#pragma once

// The editors of the list's cells: the alloy from the catalogue's list, the
// price basis from its list (руб/кг, руб/т, руб/м, руб/шт), and
// number texts with a decimal comma or point. A text that is no number is
// refused whole, with the reason, never shortened by a character.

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

signals:
    // An edit that the list did not take, and why.
    void refused(const QString& why) const;
    // An edit that the list took, with what its number was read as where
    // its comma may have meant thousands.
    void readAs(const QString& note) const;
};

} // namespace ui::estimate
