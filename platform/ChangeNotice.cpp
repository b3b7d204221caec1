/*
 * Passes each notice on to the registered listeners by plain pointer, so one has to be removed
 * before it is destroyed.
 */
#include "platform/ChangeNotice.h"

#include <algorithm>

void CChangeBroadcast::AddListener(CChangeSink* listener)
{
    // Null and repeated registrations are ignored, so nobody hears a notice twice.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CChangeBroadcast::RemoveListener(CChangeSink* listener)
{
    // An unknown pointer leaves the list unchanged.
    std::erase(m_listeners, listener);
}

// By index: a listener may remove itself (a view closing) while told.
void CChangeBroadcast::AreaChanged(const CRect& area)
{
    if (area.IsRectEmpty())
        return;
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->AreaChanged(area);
}

void CChangeBroadcast::AllChanged()
{
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->AllChanged();
}

void CChangeBroadcast::SelectionChanged()
{
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->SelectionChanged();
}
