#pragma once

// "Реквизиты": the offer's header, its НДС rate and markup, one box a field
// as the core lists them, in titled groups on two columns that scroll where
// the screen is short; whether the prices include НДС and whether it is
// charged on the total or by lines. A text the core refuses keeps the dialog
// open, its reason under the boxes.

#include "estimate/offer/offer.h"
#include "ui/sheet/list_core.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui::estimate {

class OfferDialog : public QDialog {
    Q_OBJECT

public:
    explicit OfferDialog(const core::Offer& offer, QWidget* parent = nullptr);

    // The texts as the boxes hold them.
    core::Offer offer() const;

    void accept() override;

private:
    std::array<QLineEdit*, core::OfferFieldCount> boxes_{};
    QCheckBox* vatIncluded_ = nullptr;
    QRadioButton* vatByLines_ = nullptr;
    QLabel* refusal_ = nullptr;
};

} // namespace ui::estimate
