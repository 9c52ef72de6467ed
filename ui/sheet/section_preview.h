#pragma once

// A small picture of one position's cross-section for a window, drawn by
// DrawSection exactly as the sheet draws it; a position that is no pipe
// shows why instead.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "estimate/list/position.h"
#include "ui/sheet/list_core.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace ui::sheet {

class SectionPreview : public QWidget {
    Q_OBJECT

public:
    explicit SectionPreview(QWidget* parent = nullptr);

    void showPosition(const core::Position& position);
    void clear(); // shows nothing

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    calc::ShapeKind shape_ = calc::ShapeKind::Round;
    std::optional<calc::PipeGeometry> geometry_;
    QString fault_;
};

} // namespace ui::sheet
