#pragma once
// The Stencils dialog (File > Stencils..., Ctrl+L): the stencil files of the
// stencil folder, sorted. Select (or a double click) shows the marked
// stencil in the stencil bar at once and makes it the current stencil; No
// Stencil empties and hides the bar. The dialog stays open for both; only
// Quit (Escape, the close box) closes it.

#include <QDialog>

class CStencilPalette;
class QPushButton;
class QTreeWidget;

class CStencilsDlg final : public QDialog {
    Q_OBJECT
public:
    CStencilsDlg(CStencilPalette& palette, QWidget* parent = nullptr);

    QTreeWidget* GetList() const { return m_pList; }
    QPushButton* GetSelectButton() const { return m_pSelect; }
    QPushButton* GetNoStencilButton() const { return m_pNoStencil; }
    QPushButton* GetQuitButton() const { return m_pQuit; }

    void OnOK();
    void OnNoStencil();

private:
    void FillList();

    CStencilPalette& m_palette;
    QTreeWidget* m_pList;
    QPushButton* m_pSelect;
    QPushButton* m_pNoStencil;
    QPushButton* m_pQuit;
};
