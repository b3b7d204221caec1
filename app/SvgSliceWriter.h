#pragma once
// The drawing's SVG text, exactly as Save SVG writes it, built a slice at a
// time so that a large drawing never holds the event loop for long: each
// Step writes further elements until its time is up. The live preview runs
// one step per turn of the event loop, between the user's input and the
// canvas's repaints.
//
// The elements are looked up again at every step. When the drawing changes
// between steps the text is a mixture; the caller drops the writer then and
// starts a new one.

#include <chrono>
#include <cstddef>
#include <string>

class CSvgDocument;

class CSvgSliceWriter {
public:
    explicit CSvgSliceWriter(CSvgDocument& drawing);

    // Writes more of the text for about budget; true once it is complete.
    bool Step(std::chrono::nanoseconds budget);
    bool IsDone() const { return m_done; }
    // The complete text (once Step returned true); the writer is spent.
    std::string Take();

    const CSvgDocument& Drawing() const { return m_drawing; }
    // How many elements are written so far.
    std::size_t Written() const { return m_next; }

private:
    void Finish();

    CSvgDocument& m_drawing;
    std::string m_out;
    // Room for the header at the start of m_out, as long as the header of
    // the drawing's last extent; the real header nearly always fits it.
    std::size_t m_room { 0 };
    std::size_t m_next { 0 };
    bool m_done { false };
};
