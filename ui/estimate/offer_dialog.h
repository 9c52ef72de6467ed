#pragma once

// "Реквизиты": the offer's header, its НДС rate and markup, one box a field
// as the core lists them. A text the core refuses keeps the dialog open, its
// reason under the boxes.

#include "estimate/offer.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace ui::estimate {

class OfferDialog : public QDialog {
    Q_OBJECT

public:
    explicit OfferDialog(const ::estimate::Offer& offer, QWidget* parent = nullptr);

    // The texts as the boxes hold them.
    ::estimate::Offer offer() const;

    void accept() override;

private:
    std::array<QLineEdit*, ::estimate::OfferFieldCount> boxes_{};
    QLabel* refusal_ = nullptr;
};

} // namespace ui::estimate
