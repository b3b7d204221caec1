#include "app/SvgCodeDlg.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

CSvgCodeDlg::CSvgCodeDlg(const QString& svg, QWidget* parent)
    : QDialog(parent), m_pEdit(new QPlainTextEdit(this)),
      m_pCopy(new QPushButton(QCoreApplication::translate("CSvgCodeDlg", "&Copy to clipboard"), this))
{
    setWindowTitle(QCoreApplication::translate("CSvgCodeDlg", "Viewing SVG Code"));
    setObjectName(QStringLiteral("svgCodeDialog"));

    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    m_pEdit->setFont(font);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // One tab stop of 8 dialog units: a dialog unit is a quarter of the
    // font's average character width, so a tab indents by two characters.
    m_pEdit->setTabStopDistance(2 * QFontMetricsF(font).averageCharWidth());
    m_pEdit->setPlainText(svg);

    auto* cancel = new QPushButton(QCoreApplication::translate("CSvgCodeDlg", "Cancel"), this);
    connect(m_pCopy, &QPushButton::clicked, this, &CSvgCodeDlg::OnCopyToClipboard);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return belongs to the edit box, so no button is the default.
    m_pCopy->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pCopy);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit);
    layout->addLayout(buttons);
    resize(640, 480);
}

void CSvgCodeDlg::OnCopyToClipboard()
{
    m_pEdit->selectAll();
    m_pEdit->ensureCursorVisible();
    m_pEdit->copy();
    QTextCursor cursor = m_pEdit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_pEdit->setTextCursor(cursor);
    m_pEdit->ensureCursorVisible();
}
