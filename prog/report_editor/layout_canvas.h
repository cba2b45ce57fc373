// The report editor's drawing: the bands of a layout one below another as horizontal areas,
// each with its name above it, and their elements as boxes. A click selects an element (or a
// band); dragging moves it, dragging its corner handle resizes it, dragging a band's lower edge
// sets the band's height, each drag one step of undo.
// Keys: Tab and Shift+Tab select the next and the previous element in print order; arrows move
// the selected element by 1 mm (with Ctrl by 0.1 mm), with Shift they resize it; Delete
// removes it.
#pragma once

#include "platform/report/layout_editing.h"

#include <QPoint>
#include <QRectF>
#include <QWidget>

namespace kiv::report_editor {

class LayoutCanvas : public QWidget
{
    Q_OBJECT
public:
    // Pixels per millimetre.
    static constexpr double scale = 3.0;

    explicit LayoutCanvas(report::LayoutEditor& editor, QWidget* parent = nullptr);

    report::ElementRef selected() const { return selected_; }
    report::BandRef selected_band() const { return selected_band_; }
    void select(report::ElementRef ref);
    void select_band(report::BandRef band);
    // After the layout changed outside the canvas: drops a selection that no longer exists.
    void layout_changed();

    // Where the band's area and an element's box stand on the canvas (pixels).
    QRectF band_rect(report::BandRef band) const;
    QRectF element_rect(report::ElementRef ref) const;

    QSize sizeHint() const override;

signals:
    void selection_changed();
    // An edit was made (the layout changed).
    void edited();
    // An edit was refused; `why` in Czech.
    void refused(const QString& why);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Drag { none, move, resize, band_height };
    struct Hit
    {
        report::BandRef band;
        int element = -1;
        bool on_handle = false;
        bool on_band_edge = false;
        bool found = false;
    };

    double printable_width() const;
    QRectF handle_rect(report::ElementRef ref) const;
    Hit hit(QPointF at) const;
    void apply();

    report::LayoutEditor& editor_;
    report::ElementRef selected_ { {}, -1 };
    report::BandRef selected_band_ {};
    Drag drag_ = Drag::none;
    QPointF drag_start_;
    QPointF drag_now_;
};

} // namespace kiv::report_editor
