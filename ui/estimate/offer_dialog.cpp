#include "ui/estimate/offer_dialog.h"

#include "encoding/utf8.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui::estimate {

using ::estimate::OfferFields;

OfferDialog::OfferDialog(const ::estimate::Offer& offer, QWidget* parent) : QDialog(parent) {
    setObjectName("offerDialog");
    setWindowTitle(QStringLiteral("Реквизиты сметы"));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < OfferFields.size(); ++i) {
        const ::estimate::OfferFieldTraits& field = OfferFields[i];
        boxes_[i] = new QLineEdit(encoding::FromUtf8(offer.*field.member), this);
        boxes_[i]->setObjectName(encoding::FromUtf8(field.key));
        boxes_[i]->setMinimumWidth(boxes_[i]->fontMetrics().averageCharWidth() * 50);
        form->addRow(encoding::FromUtf8(field.label) + QChar(':'), boxes_[i]);
    }
    refusal_ = new QLabel(this);
    refusal_->setObjectName("refusal");
    refusal_->setWordWrap(true);
    refusal_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &OfferDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OfferDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);
}

::estimate::Offer OfferDialog::offer() const {
    ::estimate::Offer offer;
    for (std::size_t i = 0; i < OfferFields.size(); ++i)
        offer.*OfferFields[i].member = encoding::ToUtf8(boxes_[i]->text().trimmed());
    return offer;
}

void OfferDialog::accept() {
    const ::estimate::Offer typed = offer();
    for (std::size_t i = 0; i < OfferFields.size(); ++i) {
        const std::string why =
            ::estimate::OfferRefusal(OfferFields[i].field, typed.*OfferFields[i].member);
        if (!why.empty()) {
            refusal_->setText(encoding::FromUtf8(why));
            refusal_->show();
            boxes_[i]->setFocus();
            boxes_[i]->selectAll();
            return;
        }
    }
    QDialog::accept();
}

} // namespace ui::estimate
