/*
 * Opens the modal dialog that fits an object and reports whether it ended with OK. Callers either
 * name the dialog through a Run function or hand over an element, whose shape then picks the
 * dialog by calling back into a visitor. Both ways meet in one template that builds the dialog on
 * the stack and runs it. The installed factory gives code that knows only the visitor interface
 * the same choice.
 */
#include "app/dialogs/Dialogs.h"

#include "app/dialogs/AnimationsDlg.h"
#include "app/dialogs/LinePropsDlg.h"
#include "app/dialogs/MovePropsDlg.h"
#include "app/dialogs/RectPropsDlg.h"
#include "app/dialogs/ShapePropsDlg.h"
#include "app/dialogs/TextPropsDlg.h"
#include "model/SvgElement.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeText.h"

#include <QApplication>
#include <QWidget>

namespace {

// Which dialog opens for which kind of shape. Text reaches Text Properties
// only through the text shape's AcceptText (the Edit text command); through
// Accept a text is a plain shape.
class CPropertiesVisitor : public CSvgShapeVisitor {
public:
    // The parent is only borrowed, so it must still exist when a visit opens a dialog.
    explicit CPropertiesVisitor(QWidget* parent) : m_pParent(parent) { }

    bool VisitGroup(CSvgShapeGroup* shape) override { return RunShapePropertiesDialog(m_pParent, *shape); }
    bool VisitPolygon(CSvgShapePolygon* shape) override { return RunShapePropertiesDialog(m_pParent, *shape); }
    bool VisitRect(CSvgShapeRect* shape) override { return RunRectPropertiesDialog(m_pParent, *shape); }
    bool VisitLine(CSvgShapeLine* shape) override { return RunLinePropertiesDialog(m_pParent, *shape); }
    bool VisitText(CSvgShapeText* shape) override { return RunTextPropertiesDialog(m_pParent, *shape); }
    bool VisitShape(CSvgShape* shape) override { return RunShapePropertiesDialog(m_pParent, *shape); }

private:
    QWidget* m_pParent;
};

// Needs a dialog class whose constructor takes the edited object by reference and then the parent.
// The object must live until exec() returns, and closing the dialog in another way than OK gives
// false.
template <typename Dialog, typename Edited>
bool RunDialog(QWidget* parent, Edited& edited)
{
    Dialog dialog(edited, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool RunShapePropertiesDialog(QWidget* parent, CSvgShape& shape)
{
    return RunDialog<CShapePropsDlg>(parent, shape);
}

bool RunRectPropertiesDialog(QWidget* parent, CSvgShapeRect& rect)
{
    return RunDialog<CRectPropsDlg>(parent, rect);
}

bool RunLinePropertiesDialog(QWidget* parent, CSvgShapeLine& line)
{
    return RunDialog<CLinePropsDlg>(parent, line);
}

bool RunTextPropertiesDialog(QWidget* parent, CSvgShapeText& text)
{
    return RunDialog<CTextPropsDlg>(parent, text);
}

bool RunElementPropertiesDialog(QWidget* parent, CSvgElement& element)
{
    // An element without a shape has nothing to edit, and the caller sees the same false as after
    // Cancel.
    CSvgShape* shape = element.GetShape();
    if (!shape)
        return false;
    CPropertiesVisitor visitor(parent);
    return shape->Accept(visitor);
}

bool RunEditAnimationsDialog(QWidget* parent, CSvgAnimationList& animations)
{
    return RunDialog<CAnimationsDlg>(parent, animations);
}

bool RunMovePropertiesDialog(QWidget* parent, CSvgAnimation& animation)
{
    // Also called from within the Edit Animations dialog, which passes itself as parent so that
    // this one opens on top of it.
    return RunDialog<CMovePropsDlg>(parent, animation);
}

std::unique_ptr<CSvgShapeVisitor> MakePropertiesVisitor(QWidget* parent)
{
    return std::make_unique<CPropertiesVisitor>(parent);
}

void InstallPropertiesDialogs()
{
    // The lambda runs whenever a visitor is asked for, so the parent is the window active at that
    // time and not at installation. With no active window it is null and the dialog has no parent.
    SetPropertiesVisitorFactory([] {
        // The dialogs belong to the active window.
        return MakePropertiesVisitor(QApplication::activeWindow());
    });
}
