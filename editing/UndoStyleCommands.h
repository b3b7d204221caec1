#pragma once
// The undo records of the style operations: fill and line colour, the text
// style toggles, justification and vertical alignment (small recorded
// values), and the text and font edits (the text shape's state).

#include "editing/UndoCommands.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <string>
#include <vector>

class CSvgShapeText;

// The element's text shape, when its shape has text.
CSvgShapeText* TextOf(CSvgElement* element);
const CSvgShapeText* TextOf(const CSvgElement* element);

// Fill colour: every brush the fill applier reaches (a group's own brush
// and each member's, at any depth) is recorded before the change, so that
// Undo gives each its own colour and filled flag back.
class CFillColorCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    CFillColorCommand(CSvgElement* element, COLORREF colour);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply() const;
    struct BrushState {
        COLORREF colour;
        bool filled;
    };
    COLORREF m_newColour;
    std::vector<BrushState> m_old;
};

// Line colour: every pen the line applier reaches (each member's in a
// group, not the group's own).
class CLineColorCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    CLineColorCommand(CSvgElement* element, COLORREF colour);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply() const;
    COLORREF m_newColour;
    std::vector<COLORREF> m_old;
};

// Bold, italic and underline record only the new state; Undo sets the
// opposite. Elements without text are passed over.
class CFontFlagCommand : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    void Do() override;
    void Undo() override;
    void Redo() override;

protected:
    enum class Flag { bold, italic, underline };
    CFontFlagCommand(CSvgElement* element, Flag flag, bool value)
        : CUndoCommand(element), m_flag(flag), m_bValue(value) { }

private:
    void Apply(bool value) const;

    Flag m_flag;
    bool m_bValue;
};

class CBoldCommand final : public CFontFlagCommand {
public:
    CBoldCommand(CSvgElement* element, bool value) : CFontFlagCommand(element, Flag::bold, value) { }
};

class CItalicCommand final : public CFontFlagCommand {
public:
    CItalicCommand(CSvgElement* element, bool value) : CFontFlagCommand(element, Flag::italic, value) { }
};

class CUnderlineCommand final : public CFontFlagCommand {
public:
    CUnderlineCommand(CSvgElement* element, bool value) : CFontFlagCommand(element, Flag::underline, value) { }
};

// Justification: the old value (when the element has text) and the new one.
class CJustifyCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    CJustifyCommand(CSvgElement* element, int value);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    int m_nOld { 0 };
    int m_nNew;
};

class CVAlignCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    CVAlignCommand(CSvgElement* element, int value);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    int m_nOld { 0 };
    int m_nNew;
};

// The text shape's state before a font or text edit: text, justification,
// vertical alignment, font colour, size and description. The edit is made
// by the dialog, so Do does nothing; Undo puts the recorded state back, and
// Undo and Redo each keep the state they replace, for the other.
class CTextCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    explicit CTextCommand(CSvgElement* element);
    void Do() override { }
    void Undo() override;
    void Redo() override;

private:
    struct TextState {
        std::string text;
        int justify { 0 };
        int vAlign { 0 };
        COLORREF colour { 0 };
        int size { 0 };
        LOGFONT font;
    };
    // The text shape's state now.
    bool Record(TextState& state) const;
    void Swap();

    bool m_bHasText { false };
    TextState m_state;
};
