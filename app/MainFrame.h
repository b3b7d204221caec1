#pragma once
// The main window: menu bar, main toolbar, status bar, and the document
// windows inside it. It shows menu 128 while no document window is open and
// menu 129 while there is one, and routes every command: first to the
// active drawing view, then to its document, then to itself and the
// application. Print and Print Preview print the active document's drawing
// as the exports paint it (app/PrintDrawing.h). The same route answers which commands are enabled and
// checked, asked before a menu shows and whenever the selection, the tool,
// the document or the clipboard changes.

#include "app/MenuBuilder.h"

#include <QMenu> // MenuBuilder.h keeps a QPointer<QMenu>

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class CChildFrame;
class CDravikApp;
class CDravikDoc;
class CDravikViewDrawing;
class CWindowList;
class QLabel;
class CZoomField;
class QMdiArea;
class QMdiSubWindow;
class QTextBrowser;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The status bar's panes.
    enum Pane : int { paneMessage = 0, paneSpare, panePointer, paneCaps, paneNum, paneScroll, paneCount };

    explicit CMainFrame(CDravikApp* app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CDravikApp* GetApp() const { return m_pApp; }
    CCommandActions& Actions() { return m_actions; }
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    // The Window menu's list of the open windows.
    CWindowList* GetWindowList() const { return m_pWindowList; }
    // The menu shown: 128 (no document window) or 129.
    int GetMenuResource() const { return m_nMenu; }
    QLabel* GetStatusPane(int pane) const;
    CZoomField* GetZoomField() const { return m_pZoomField; }

    // The active document window (the current one while another window,
    // such as a dialog, has the focus); null when none is open.
    CChildFrame* ActiveChild() const;
    CDravikViewDrawing* ActiveView() const;
    CDravikDoc* ActiveDocument() const;
    QList<CChildFrame*> ChildFrames() const;
    QList<CChildFrame*> FramesOf(const CDravikDoc* doc) const;
    std::vector<CDravikDoc*> Documents() const;
    // The open document of a file (absolute path), or null.
    CDravikDoc* FindDocument(const QString& absolutePath) const;
    void ActivateDocument(CDravikDoc* doc);

    // Takes the document and opens its first window. Returns it.
    CDravikDoc* AddDocument(std::unique_ptr<CDravikDoc> doc);
    // A further window on an open document (Window > New Window).
    CChildFrame* OpenWindow(CDravikDoc* doc);
    // File > Close: asks about unsaved changes, then closes every window of
    // the document. False when the user kept it open.
    bool CloseDocument(CDravikDoc* doc);
    // Before the program ends: every document, each asked about; false
    // when one stays open.
    bool CloseAllDocuments();

    // The command route: the answer for one command (a command nobody
    // handles is disabled), and running it.
    CCommandState QueryCommand(int id) const;
    void RunCommand(int id);
    void UpdateCommandStates();

    // Status-bar pane 2.
    void ShowPointerPosition(QPoint logical);
    // Help > Help Topics: the program's help page.
    void ShowHelpTopics();
    QWidget* GetHelpWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Drawings dropped on the window open; stencils join the stencil bar.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateStatusBar();
    void ShowMenu(int resource);
    void OnSubWindowActivated();
    bool CanCloseFrame(CChildFrame* frame);
    // After a window closed: documents without windows go, the titles and
    // the menu follow.
    void PruneDocuments();
    void UpdateTitles();
    void ApplyMainTitle();
    void UpdateRecentFileActions();
    void UpdateLockKeys();
    void ArrangeIcons();
    std::optional<CCommandState> QueryFrameCommand(int id) const;
    bool RunFrameCommand(int id);

    CDravikApp* m_pApp;
    CCommandActions m_actions;
    QMdiArea* m_pMdiArea;
    QToolBar* m_pToolBar;
    CWindowList* m_pWindowList;
    QLabel* m_panes[paneCount] {};
    CZoomField* m_pZoomField { nullptr };
    int m_nMenu { 0 };
    std::vector<std::unique_ptr<CDravikDoc>> m_documents;
    // Documents whose closing the user has confirmed: their windows close
    // without asking again.
    std::set<const CDravikDoc*> m_closing;
    QPointer<QTextBrowser> m_pHelp;
};
