#pragma once

// "Подобрать по массе": the backward question of one pipe. The user gives the
// mass wanted ("500" kg, "0,5 т") and the length of one piece, and sees as
// they type the fewest pieces that make the mass, their metres and their
// mass, or why there are none. The main button, whose text the caller gives
// ("Добавить в смету", "Применить к позиции"), is there only while there is
// a count to take.

#include "estimate/list/mass_order.h"
#include "estimate/list/position.h"
#include "ui/sheet/list_core.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui::estimate {

class MassOrderDialog : public QDialog {
    Q_OBJECT

public:
    MassOrderDialog(const core::Position& position, const QString& acceptText,
                    QWidget* parent = nullptr);

    // The position with the length given and the count found; its fault
    // says why it has none.
    const core::MassOrder& order() const { return order_; }

private:
    void recompute();

    core::Position position_;
    core::MassOrder order_;
    QLineEdit* mass_;
    QLineEdit* length_;
    QLineEdit* pieces_;
    QLineEdit* metres_;
    QLineEdit* orderMass_;
    QLabel* reason_;
    QPushButton* accept_;
};

} // namespace ui::estimate
