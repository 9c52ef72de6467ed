/*
 * Builds the dialog that finds a pipe's piece count from a wanted mass. Both input boxes call
 * recompute on every change. recompute copies the kept position, puts the typed length in it and
 * asks OrderByMass for the order. The result boxes, the reason label and the main button are all
 * set from that one order_, which order() hands to the caller after exec.
 */
#include "ui/estimate/mass_order_dialog.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "encoding/utf8.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui::estimate {
namespace {

QString Text(std::string_view text) {
    return encoding::FromUtf8(text);
}

// The box gets an object name for lookup and the title as its accessible name, and is owned by its
// parent.
QLineEdit* InputBox(const char* name, std::string_view title, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(Text(title));
    return box;
}

// A result as the calculator window shows its own: a box the user may
// select and copy from, which a screen reader names by its caption.
QLineEdit* ResultBox(const char* name, std::string_view title, QWidget* parent) {
    QLineEdit* box = InputBox(name, title, parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

MassOrderDialog::MassOrderDialog(const core::Position& position, const QString& acceptText,
                                 QWidget* parent)
    : QDialog(parent), position_(position),
      mass_(InputBox("wantedMass", core::WantedMassTitle, this)),
      length_(InputBox("pieceLength", core::PieceLengthTitle, this)),
      pieces_(ResultBox("pieces", core::PiecesTitle, this)),
      metres_(ResultBox("totalMetres", core::TotalMetresTitle, this)),
      orderMass_(ResultBox("orderMass", core::OrderMassTitle, this)), reason_(new QLabel(this)),
      accept_(new QPushButton(acceptText, this)) {
    setObjectName("massOrderDialog");
    setWindowTitle(Text(core::MassOrderTitle));
    mass_->setPlaceholderText(Text(core::WantedMassHint));
    // The length box starts with the position's own length input.
    length_->setText(Text(position.input(calc::PipeInput::Length)));
    reason_->setObjectName("reason");
    reason_->setWordWrap(true);

    auto* form = new QFormLayout;
    const auto caption = [](std::string_view title) {
        // The "&" makes the caption's first letter a shortcut to the box, which only the two input
        // rows get.
        return QStringLiteral("&") + Text(title) + QStringLiteral(":");
    };
    form->addRow(caption(core::WantedMassTitle), mass_);
    form->addRow(caption(core::PieceLengthTitle), length_);
    form->addRow(Text(core::PiecesTitle) + QStringLiteral(":"), pieces_);
    form->addRow(Text(core::TotalMetresTitle) + QStringLiteral(":"), metres_);
    form->addRow(Text(core::OrderMassTitle) + QStringLiteral(":"), orderMass_);

    auto* buttons = new QDialogButtonBox(this);
    accept_->setObjectName("acceptOrder");
    accept_->setDefault(true);
    buttons->addButton(accept_, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(Text(core::MassOrderCancelText));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(reason_);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(mass_, &QLineEdit::textChanged, this, &MassOrderDialog::recompute);
    connect(length_, &QLineEdit::textChanged, this, &MassOrderDialog::recompute);
    // Run once here, so the result boxes, the reason and the button match the starting texts
    // before the dialog shows.
    recompute();
    mass_->setFocus();
}

// An empty mass box asks for nothing yet: no reason until the user types.
void MassOrderDialog::recompute() {
    const std::string wanted = encoding::ToUtf8(mass_->text());
    // Each recompute starts again from the kept position_. The copy's length input is written in
    // place through the reference.
    core::Position position = position_;
    std::string& length = position.input(calc::PipeInput::Length);
    length = encoding::ToUtf8(length_->text());
    calc::MakeDecimalComma(length); // as the list's cells take a decimal point
    order_ = core::OrderByMass(std::move(position), wanted);
    // Results show only when there is no fault. Otherwise the boxes are emptied and the main
    // button is disabled, so the dialog can't be accepted without a count.
    const bool found = order_.fault == core::MassOrderFault::None;
    pieces_->setText(found ? Text(calc::TextFromCount(order_.pieces)) : QString());
    metres_->setText(found ? Text(order_.metresText) : QString());
    orderMass_->setText(found ? Text(order_.values.massText) : QString());
    // A Pipe fault is shown even while the mass box is blank; any other fault is shown only once
    // it holds non-blank text.
    const bool asked =
        !mass_->text().trimmed().isEmpty() || order_.fault == core::MassOrderFault::Pipe;
    reason_->setText(asked ? Text(core::MassOrderFaultText(order_, wanted)) : QString());
    accept_->setEnabled(found);
}

} // namespace ui::estimate
