#pragma once
// One document window: the drawing view on the left and the SVG preview on
// the right of a splitter, each 500 pixels wide at first, with the
// formatting toolbar along the bottom. Several windows can show one
// document (Window > New Window); each has its own two panes. The preview's
// browser starts only once the drawing has been painted, so that the drawing
// never waits for it.
//
// Test mode: with DRAVIK_REPORT_FIRST_PAINT=1 in the environment the window
// writes one line to the standard error when the drawing's first paint is
// on the screen, with the time since the process started and the monotonic
// clock's reading (for a caller that timed the start itself); with
// DRAVIK_QUIT_AFTER_FIRST_PAINT=1 as well, the program then ends.

#include "app/MenuBuilder.h"

#include <QMenu> // MenuBuilder.h keeps a QPointer<QMenu>

#include <QWidget>

#include <functional>

class CDravikDoc;
class CDravikViewDrawing;
class CSvgViewHtml;
class QSplitter;
class QToolBar;

class CChildFrame : public QWidget {
    Q_OBJECT
public:
    // actions: the main window's, shown on the formatting toolbar and in
    // the drawing's context menu.
    CChildFrame(CDravikDoc* doc, const CActionMap& actions, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CDravikDoc* GetDocument() const { return m_pDoc; }
    // The left pane (row 0, column 0).
    CDravikViewDrawing* GetDrawingView() const { return m_pDrawingView; }
    CSvgViewHtml* GetPreviewView() const { return m_pPreview; }
    QSplitter* GetSplitter() const { return m_pSplitter; }
    QToolBar* GetFormatBar() const { return m_pFormatBar; }

    // Which of the document's windows this is (1, 2, ...), 0 when it is the
    // only one; the title then ends in ":n".
    void SetWindowNumber(int number);
    // The title: the document's title, ":n" when numbered, and the
    // modified mark.
    void UpdateTitle();

    // Asked before the window closes; false keeps it open.
    void SetCloseGuard(std::function<bool(CChildFrame*)> guard) { m_closeGuard = std::move(guard); }

    // F6 / Shift+F6: the keyboard focus to the other pane.
    void SwitchPane();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Watches the drawing view for its first paint.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After the drawing's first whole paint has reached the screen: the
    // preview's browser starts, and the test-mode timing is reported.
    void OnDrawingFirstPainted();

    CDravikDoc* m_pDoc;
    QSplitter* m_pSplitter;
    CDravikViewDrawing* m_pDrawingView;
    CSvgViewHtml* m_pPreview;
    QToolBar* m_pFormatBar;
    int m_nWindowNumber { 0 };
    // A paint of the drawing view was seen and is being looked at.
    bool m_bFirstPaintSeen { false };
    std::function<bool(CChildFrame*)> m_closeGuard;
};
