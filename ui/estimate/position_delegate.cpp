#include "ui/estimate/position_delegate.h"

#include "alloys/alloy_catalogue.h"
#include "encoding/utf8.h"
#include "estimate/list/price_basis.h"
#include "ui/estimate/position_model.h"
#include "ui/sheet/list_core.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>
#include <string>

namespace ui::estimate {
namespace {

// Lets every character through, so that nothing typed or pasted vanishes
// unseen, and holds a text that is no number as unfinished: Enter then
// keeps the editor open, and the editor says why.
class NumberValidator : public QValidator {
public:
    NumberValidator(const PositionModel& model, QModelIndex index, QLineEdit* editor)
        : QValidator(editor), model_(model), index_(index), editor_(editor) {}

    State validate(QString& text, int&) const override {
        const QString why = model_.editRefusal(index_, text);
        editor_->setToolTip(why);
        if (why.isEmpty()) {
            QToolTip::hideText();
            return Acceptable;
        }
        if (editor_->isVisible())
            QToolTip::showText(editor_->mapToGlobal(QPoint(0, editor_->height())), why, editor_);
        return Intermediate;
    }

private:
    const PositionModel& model_;
    QPersistentModelIndex index_;
    QLineEdit* editor_;
};

// The price basis is chosen by the first letter of its unit too (к, т, м,
// ш), as its cell shows it: the list's entries all begin with "руб/",
// which the combo box's own search would match first.
class PriceBasisChoice : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text().toLower();
        for (std::size_t at = 0; typed.size() == 1 && at < core::AllPriceBases.size(); ++at) {
            const QString unit = encoding::FromUtf8(core::PriceBasisUnit(core::AllPriceBases[at]));
            if (unit.startsWith(typed)) {
                setCurrentIndex(static_cast<int>(at));
                event->accept();
                return;
            }
        }
        QComboBox::keyPressEvent(event);
    }
};

// The choices of a column that is chosen from a list, in the order of the
// numbers its edit role takes; none for the others.
QStringList Choices(ListColumn column) {
    QStringList choices;
    if (column == ListColumn::Alloy) {
        for (const alloys::Alloy& alloy : alloys::AlloyCatalogue)
            choices.append(encoding::FromUtf8(alloy.listText));
    } else if (column == ListColumn::PriceBasis) {
        for (const core::PriceBasis basis : core::AllPriceBases)
            choices.append(encoding::FromUtf8(core::PriceBasisText(basis)));
    }
    return choices;
}

} // namespace

QWidget* PositionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const auto column = static_cast<ListColumn>(index.column());
    if (const QStringList choices = Choices(column); !choices.isEmpty()) {
        auto* list =
            column == ListColumn::PriceBasis ? new PriceBasisChoice(parent) : new QComboBox(parent);
        list->addItems(choices);
        list->setMaxVisibleItems(20);
        return list;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const auto* model = qobject_cast<const PositionModel*>(index.model());
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && model && column != ListColumn::Name)
        line->setValidator(new NumberValidator(*model, index, line));
    return editor;
}

void PositionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(index.data(Qt::EditRole).toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// A text that is no number never reaches the list, also when the editor
// loses the focus: the list keeps its value and the window says why.
void PositionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentIndex(), Qt::EditRole);
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && !line->hasAcceptableInput()) {
        emit refused(QStringLiteral("Не принято: ") + line->toolTip());
        return;
    }
    // The text as typed: the list's new value shows in the editor at once.
    const QString typed = line ? line->text() : QString();
    QStyledItemDelegate::setModelData(editor, model, index);
    const auto* positions = qobject_cast<const PositionModel*>(model);
    if (line && positions) {
        if (const QString note = positions->decimalCommaNote(index, typed); !note.isEmpty())
            emit readAs(note);
    }
}

} // namespace ui::estimate
