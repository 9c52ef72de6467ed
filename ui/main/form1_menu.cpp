#include "ui/main/form1_menu.h"

#include "encoding/utf8.h"
#include "estimate/list/list_commands.h"
#include "estimate/list/list_edit.h"
#include "estimate/list/mass_order.h"
#include "storage/kept_document.h"
#include "ui/estimate/mass_order_dialog.h"
#include "ui/main/calculation_clipboard.h"
#include "ui/main/form1.h"
#include "ui/main/form1_print.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>

namespace ui::main {
namespace {

constexpr int NoticeMilliseconds = 5000;

struct MenuItem {
    const char* name;
    const char* text;
    QKeySequence keys;
    void (EstimateMenu::*run)();
    bool startsGroup = false; // a separator stands before it in the menus
};

// Shortcuts that no text box takes for its editing, on X11 as elsewhere.
const MenuItem MenuItems[] = {
    {core::CommandKey(core::ListCommand::AddToList).data(),
     core::CommandText(core::ListCommand::AddToList).data(), QKeySequence(Qt::CTRL | Qt::Key_D),
     &EstimateMenu::addToEstimate},
    {"orderByMass", core::MassOrderMenuText.data(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
     &EstimateMenu::orderByMass},
    {"showEstimate", "Смета…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
     &EstimateMenu::showEstimate},
    {"copyCalculation", "Копировать расчёт", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
     &EstimateMenu::copyCalculation},
    // The standard Print key, which a table built before the application
    // could not look up.
    {"printCalculation", "Печать расчёта…", QKeySequence(Qt::CTRL | Qt::Key_P),
     &EstimateMenu::printCalculation, true},
    {"saveCalculationPdf", "Сохранить расчёт в PDF…",
     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &EstimateMenu::saveCalculationPdf},
};

} // namespace

EstimateMenu::EstimateMenu(Форма1& form) : QObject(&form), form_(form) {
    setObjectName("estimateMenu");
    for (const MenuItem& item : MenuItems) {
        if (item.startsGroup) {
            auto* separator = new QAction(this);
            separator->setSeparator(true);
            actions_.append(separator);
        }
        auto* action = new QAction(encoding::FromUtf8(item.text), &form);
        action->setObjectName(item.name);
        action->setShortcut(item.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, item.run);
        form.addAction(action);
        actions_.append(action);
    }
    // Right clicks that no control takes reach the window: those on its
    // background, the pictures, the frame and the labels.
    form.installEventFilter(this);
    addResultBoxMenu(*form.Текст1);
    addResultBoxMenu(*form.Текст8);

    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(NoticeMilliseconds);
}

EstimateMenu::~EstimateMenu() = default;

bool EstimateMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::ContextMenu) {
        QMenu menu;
        menu.addActions(actions_);
        menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // The calculator closing alone ends the program; the list window, when
    // shown, asks itself as the last window.
    if (watched == &form_ && event->type() == QEvent::Close && window_ && !window_->isVisible() &&
        !window_->keepUnsaved()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EstimateMenu::addResultBoxMenu(QLineEdit& box) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box, &QWidget::customContextMenuRequested, this, [this, &box](const QPoint& at) {
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        menu->addSeparator();
        menu->addActions(actions_);
        menu->exec(box.mapToGlobal(at));
    });
}

// Over the results, which the message is about; it goes by itself. Made on
// first use, so that the window as created has only its own controls.
void EstimateMenu::notify(const QString& text) {
    addition_.clear();
    if (!notice_) {
        notice_ = new QLabel(&form_);
        notice_->setObjectName("estimateNotice");
        notice_->setWordWrap(true);
        notice_->setAlignment(Qt::AlignCenter);
        notice_->setAutoFillBackground(true);
        notice_->setFrameShape(QFrame::Box);
        notice_->setPalette(QToolTip::palette());
        notice_->setForegroundRole(QPalette::ToolTipText);
        notice_->setBackgroundRole(QPalette::ToolTipBase);
        connect(&noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    }
    const QRect results =
        form_.Метка1->geometry().united(form_.Текст8->geometry()).united(form_.Текст1->geometry());
    notice_->setGeometry(results);
    notice_->setText(text);
    notice_->raise();
    notice_->show();
    noticeTimer_.start();
}

estimate::EstimateWindow& EstimateMenu::window() {
    if (!window_) {
        window_ = std::make_unique<estimate::EstimateWindow>(*this, storage::KeptDocumentPath());
        connect(window_.get(), &estimate::EstimateWindow::saveFailed, this,
                &EstimateMenu::warnUnsaved);
    }
    return *window_;
}

// In front of the calculator, where the user is, without stopping the action
// that failed to save: the list window may well be hidden.
void EstimateMenu::warnUnsaved(const QString& why) {
    if (!addition_.isEmpty() && noticeTimer_.isActive())
        notify(addition_ + QStringLiteral(", но не сохранено: ") + why);
    auto* warning =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Смета не сохранена"),
                        QStringLiteral("Смета не сохранена: ") + why, QMessageBox::Ok, &form_);
    warning->setObjectName("unsavedWarning");
    warning->setAttribute(Qt::WA_DeleteOnClose);
    warning->open();
}

estimate::CalculatorPipe EstimateMenu::currentPipe() {
    const CalculatorSnapshot snapshot = form_.Snapshot();
    return {snapshot.position, snapshot.fault()};
}

void EstimateMenu::addToEstimate() {
    const estimate::CalculatorPipe pipe = currentPipe();
    if (!pipe.fault.empty()) {
        notify(encoding::FromUtf8(core::NotAddedPrefix) + encoding::FromUtf8(pipe.fault));
        return;
    }
    addPosition(pipe.position);
}

void EstimateMenu::orderByMass() {
    const estimate::CalculatorPipe pipe = currentPipe();
    if (!pipe.fault.empty()) {
        notify(encoding::FromUtf8(core::MassOrderRefusal) + encoding::FromUtf8(pipe.fault));
        return;
    }
    estimate::MassOrderDialog dialog(pipe.position, encoding::FromUtf8(core::MassOrderAddText),
                                     &form_);
    if (dialog.exec() == QDialog::Accepted)
        addPosition(dialog.order().position);
}

// At the end of the list, told over the results.
void EstimateMenu::addPosition(const core::Position& position) {
    const std::size_t row = window().addPosition(position);
    const QString added = encoding::FromUtf8(core::AddedText(row));
    const QString& unsaved = window().saveError();
    notify(unsaved.isEmpty() ? added : added + QStringLiteral(", но не сохранено: ") + unsaved);
    addition_ = added;
}

void EstimateMenu::showEstimate() {
    window().showAndRaise();
}

void EstimateMenu::copyCalculation() {
    const CalculatorSnapshot snapshot = form_.Snapshot();
    if (const std::string fault = snapshot.fault(); !fault.empty()) {
        notify(QStringLiteral("Нечего копировать: ") + encoding::FromUtf8(fault));
        return;
    }
    QApplication::clipboard()->setMimeData(CalculationMimeData(snapshot).release());
    notify(QStringLiteral("Расчёт скопирован"));
}

void EstimateMenu::printCalculation() {
    PrintCalculation(form_);
}

void EstimateMenu::saveCalculationPdf() {
    SaveCalculationPdf(form_);
}

// The calculator may have been closed while the list stayed open: it comes
// back first, since its controls take the focus only while shown.
void EstimateMenu::showInCalculator(const core::Position& position) {
    form_.show();
    form_.raise();
    form_.activateWindow();
    form_.ShowPosition(position);
}

} // namespace ui::main
