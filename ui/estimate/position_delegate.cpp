#include "ui/estimate/position_delegate.h"

#include "alloys/alloy_catalogue.h"
#include "calc/key_filter.h"
#include "encoding/utf8.h"
#include "estimate/section_text.h"
#include "ui/estimate/position_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>
#include <string>

namespace ui::estimate {
namespace {

// Refuses a text with a character outside the set, typed or pasted.
class CharacterValidator : public QValidator {
public:
    CharacterValidator(std::u16string allowed, QObject* parent)
        : QValidator(parent), allowed_(std::move(allowed)) {}

    State validate(QString& text, int&) const override {
        for (const QChar character : text) {
            if (calc::KeyFilter(character.unicode(), allowed_) == 0)
                return Invalid;
        }
        return Acceptable;
    }

private:
    std::u16string allowed_;
};

std::u16string AllowedIn(ListColumn column) {
    switch (column) {
    case ListColumn::Section:
        return ::estimate::SectionEditCharacters();
    case ListColumn::Length:
        return std::u16string(calc::AllowedCharacters(calc::PipeInput::Length));
    case ListColumn::Count:
        return std::u16string(calc::AllowedCharacters(calc::PipeInput::Count));
    case ListColumn::Price:
    case ListColumn::Coating:
        return std::u16string(calc::DimensionCharacters);
    default:
        return {};
    }
}

} // namespace

QWidget* PositionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const auto column = static_cast<ListColumn>(index.column());
    if (column == ListColumn::Alloy) {
        auto* alloys = new QComboBox(parent);
        for (const alloys::Alloy& alloy : alloys::AlloyCatalogue)
            alloys->addItem(encoding::FromUtf8(alloy.listText));
        alloys->setMaxVisibleItems(20);
        return alloys;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const std::u16string allowed = AllowedIn(column);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && !allowed.empty())
        line->setValidator(new CharacterValidator(allowed, line));
    return editor;
}

void PositionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* alloys = qobject_cast<QComboBox*>(editor)) {
        alloys->setCurrentIndex(index.data(Qt::EditRole).toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void PositionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* alloys = qobject_cast<QComboBox*>(editor)) {
        if (alloys->currentIndex() >= 0)
            model->setData(index, alloys->currentIndex(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace ui::estimate
