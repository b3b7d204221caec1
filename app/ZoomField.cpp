#include "app/ZoomField.h"

#include <QLineEdit>

namespace {

constexpr int kSteps[] = { 10, 25, 50, 75, 100, 150, 200, 400, 800, 1600, 3200 };

QString PercentText(double zoom)
{
    return QStringLiteral("%1%").arg(qRound(zoom * 100));
}

} // namespace

CZoomField::CZoomField(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("paneZoom"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(tr("Zoom"));
    for (int step : kSteps)
        addItem(PercentText(step / 100.0));
    setMinimumContentsLength(6);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ShowZoom(1);
    // A step chosen from the list, or any number typed and Enter (the
    // combo box itself takes only the texts of its list).
    connect(this, &QComboBox::textActivated, this, &CZoomField::OnEntered);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &CZoomField::OnEntered);
}

void CZoomField::ShowZoom(double zoom)
{
    if (lineEdit()->hasFocus())
        return;
    const QString text = PercentText(zoom);
    if (currentText() != text)
        setEditText(text);
}

std::optional<double> CZoomField::ParseZoom(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const double percent = number.trimmed().toDouble(&ok);
    if (!ok || !(percent > 0))
        return std::nullopt;
    return percent / 100;
}

void CZoomField::OnEntered()
{
    if (const std::optional<double> zoom = ParseZoom(currentText()))
        emit zoomRequested(*zoom);
    // The field shows what the view then has; the focus goes back to it.
    clearFocus();
}
