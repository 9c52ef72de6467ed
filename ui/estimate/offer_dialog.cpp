/*
 * Builds the offer dialog from the core's field, group and switch tables, then reads the offer
 * back out of it. The constructor makes one titled group box per group, puts each in the left or
 * right column, and adds one line edit per field to its group's form. The VAT check box and the
 * two exclusive radio buttons go into the money form. Index i of `boxes_` always matches
 * `OfferFields[i]`, so `offer()` and `accept()` walk both arrays in step. `accept()` asks the core
 * about every field and closes the dialog only when none is refused.
 */
#include "ui/estimate/offer_dialog.h"

#include "encoding/utf8.h"
#include "estimate/list/list_notices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui::estimate {
namespace {

using core::OfferFields;
using core::OfferGroup;

// Which of the two columns a group stands in: the supplier's long block on
// the right with the money, the rest on the left.
struct GroupPlace {
    OfferGroup group;
    int column;
};
// Order within the array is order within a column: the left column stacks Offer, Buyer, Terms and
// Signature, and the right column stacks Supplier above Money.
constexpr std::array<GroupPlace, core::OfferGroupCount> GroupPlaces = {{
    {OfferGroup::Offer, 0},
    {OfferGroup::Buyer, 0},
    {OfferGroup::Terms, 0},
    {OfferGroup::Signature, 0},
    {OfferGroup::Supplier, 1},
    {OfferGroup::Money, 1},
}};

QString Text(std::string_view text) {
    return encoding::FromUtf8(text);
}

// Looks the switch up by member pointer; if no entry matches, the first entry of `OfferSwitches`
// is returned instead.
const core::OfferSwitchTraits& SwitchOf(bool core::Offer::*member) {
    for (const core::OfferSwitchTraits& traits : core::OfferSwitches) {
        if (traits.member == member)
            return traits;
    }
    return core::OfferSwitches.front();
}

} // namespace

OfferDialog::OfferDialog(const core::Offer& offer, QWidget* parent) : QDialog(parent) {
    setObjectName("offerDialog");
    setWindowTitle(encoding::FromUtf8(core::OfferDialogTitle));

    // Indexed by the group's enum value, the same index `OfferGroups` uses. The loop below fills
    // it, and the field loop then looks forms up by `field.group`.
    std::array<QFormLayout*, core::OfferGroupCount> forms{};
    std::array<QVBoxLayout*, 2> columns{new QVBoxLayout, new QVBoxLayout};
    for (const GroupPlace& place : GroupPlaces) {
        const auto at = static_cast<std::size_t>(place.group);
        auto* box = new QGroupBox(Text(core::OfferGroups[at].title));
        // The form is the box's layout, so rows added to it later appear inside that box.
        forms[at] = new QFormLayout(box);
        columns[static_cast<std::size_t>(place.column)]->addWidget(box);
    }
    for (std::size_t i = 0; i < OfferFields.size(); ++i) {
        const core::OfferFieldTraits& field = OfferFields[i];
        // Slot i belongs to `OfferFields[i]`; `offer()` writes the trimmed text of this same slot
        // back through the same member pointer.
        boxes_[i] = new QLineEdit(encoding::FromUtf8(offer.*field.member), this);
        boxes_[i]->setObjectName(Text(field.key));
        // About 32 average characters wide, measured in the box's own font.
        boxes_[i]->setMinimumWidth(boxes_[i]->fontMetrics().averageCharWidth() * 32);
        forms[static_cast<std::size_t>(field.group)]->addRow(Text(field.label) + QChar(':'),
                                                             boxes_[i]);
    }

    // The switches under the rate and the markup.
    QFormLayout* money = forms[static_cast<std::size_t>(OfferGroup::Money)];
    const core::OfferSwitchTraits& included = SwitchOf(&core::Offer::vatIncluded);
    vatIncluded_ = new QCheckBox(Text(included.label), this);
    vatIncluded_->setObjectName(Text(included.key));
    vatIncluded_->setChecked(offer.vatIncluded);
    money->addRow(vatIncluded_);
    auto* onTotal = new QRadioButton(Text(core::OfferVatOnTotal), this);
    onTotal->setObjectName("vatOnTotal");
    vatByLines_ = new QRadioButton(Text(core::OfferVatOnLines), this);
    vatByLines_->setObjectName(Text(SwitchOf(&core::Offer::vatByLines).key));
    // The group makes the two radio buttons exclusive, so `vatByLines_` alone tells which way is
    // chosen.
    auto* way = new QButtonGroup(this);
    way->addButton(onTotal);
    way->addButton(vatByLines_);
    (offer.vatByLines ? vatByLines_ : onTotal)->setChecked(true);
    auto* ways = new QHBoxLayout;
    ways->addWidget(onTotal);
    ways->addWidget(vatByLines_);
    ways->addStretch();
    money->addRow(Text(core::OfferVatWayLabel), ways);

    // Has no parent yet; `setWidget` below hands it to the scroll area.
    auto* fields = new QWidget;
    auto* grid = new QHBoxLayout(fields);
    for (QVBoxLayout* column : columns) {
        column->addStretch();
        grid->addLayout(column);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("offerFields");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(fields);
    // As tall as the fields where the screen has room, scrolling where not.
    scroll->setMinimumWidth(fields->sizeHint().width() + 24);
    // The height is capped at 560: a hint of 700 gives 560 and a scroll bar, while a hint of 300
    // gives 304 and no scrolling.
    scroll->setMinimumHeight(std::min(fields->sizeHint().height() + 4, 560));

    // Stays hidden until `accept()` finds a refusal; it then shows that reason above the buttons.
    refusal_ = new QLabel(this);
    refusal_->setObjectName("refusal");
    refusal_->setWordWrap(true);
    refusal_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // Routed to the overridden `accept()`, so OK checks the fields before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &OfferDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OfferDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);
}

core::Offer OfferDialog::offer() const {
    core::Offer offer;
    // Surrounding spaces are trimmed, so both the returned offer and the refusal check see the
    // text without them.
    for (std::size_t i = 0; i < OfferFields.size(); ++i)
        offer.*OfferFields[i].member = encoding::ToUtf8(boxes_[i]->text().trimmed());
    offer.vatIncluded = vatIncluded_->isChecked();
    offer.vatByLines = vatByLines_->isChecked();
    return offer;
}

// Fields are checked in `OfferFields` order, and the first refusal wins. Its reason is shown, and
// its box takes the focus with all its text selected, ready to retype. The early return leaves the
// dialog open; `QDialog::accept` runs only when no field is refused.
void OfferDialog::accept() {
    const core::Offer typed = offer();
    for (std::size_t i = 0; i < OfferFields.size(); ++i) {
        const std::optional<std::string> why =
            core::OfferRefusal(OfferFields[i].field, typed.*OfferFields[i].member);
        if (why) {
            refusal_->setText(encoding::FromUtf8(*why));
            refusal_->show();
            boxes_[i]->setFocus();
            boxes_[i]->selectAll();
            return;
        }
    }
    QDialog::accept();
}

} // namespace ui::estimate
