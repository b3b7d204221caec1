#pragma once
// The status bar's zoom field: the active drawing view's zoom in percent,
// with a list of common steps; typing a number (with or without "%") and
// Enter, or choosing a step, asks for that zoom.

#include <QComboBox>

#include <optional>

class CZoomField : public QComboBox {
    Q_OBJECT
public:
    explicit CZoomField(QWidget* parent = nullptr);

    // Shows zoom (1 is 100%), unless the user is typing into the field.
    void ShowZoom(double zoom);
    // The zoom a text of the field asks for (1 is 100%); nullopt when it is
    // no number of percent.
    static std::optional<double> ParseZoom(const QString& text);

signals:
    void zoomRequested(double zoom);

private:
    void OnEntered();
};
