#include "StickyList.h"

#include "StickyWnd.h"
#include "base/Settings.h"
#include "model/GroupName.h"
#include "model/VemoAccount.h"
#include "shell/MainFrame.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace
{
const CRect32 FirstStickyPlace = {0, 0, 200, 200};
// How far into the note a point must be on some screen for its strip to be grabbed.
constexpr int CaptionGrip = CStickyWnd::FrameWidth + 4;
// A damaged file's rectangle cannot make a note wider than any screen could show.
constexpr qint64 LargestSide = 1 << 14;
// Mapping a window costs a few milliseconds under a window manager; a batch this size keeps each
// turn of the event loop short enough for the main window to answer between batches.
constexpr int StickiesPerTurn = 8;

// A note brought onto a screen steps this far aside from a note already at its place.
constexpr int StackStep = 20;

QRect BoundedRect(const CRect32& stored)
{
    return QRect(stored.left, stored.top, int(qBound<qint64>(1, stored.Width(), LargestSide)),
                 int(qBound<qint64>(1, stored.Height(), LargestSide)));
}

// The shortest move that puts the rectangle inside the area, or its top-left corner when it is
// larger than the area.
QPoint MoveInto(const QRect& rect, const QRect& area)
{
    const int left =
        qBound(area.left(), rect.left(), std::max(area.left(), area.right() + 1 - rect.width()));
    const int top =
        qBound(area.top(), rect.top(), std::max(area.top(), area.bottom() + 1 - rect.height()));
    return QPoint(left, top) - rect.topLeft();
}

// The work area of the screen the rectangle needs the shortest move to reach; null without one.
QRect NearestWorkArea(const QRect& rect)
{
    QRect nearest;
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const QRect area = screen->availableGeometry();
        const QPoint move = MoveInto(rect, area);
        const qint64 distance = qint64(move.x()) * move.x() + qint64(move.y()) * move.y();
        if (distance < shortest)
        {
            shortest = distance;
            nearest = area;
        }
    }
    return nearest;
}

// A size a damaged file made too large is not kept.
CRect32 KeptRect(const QRect& shown, const CRect32& wanted)
{
    const bool sameSize = shown.width() == wanted.Width() && shown.height() == wanted.Height();
    return sameSize ? wanted : CRect32::FromQRect(shown);
}

// The place right of the given one, or the first of the next row, or the corner again.
CRect32 NextGridPlace(const CRect32& place, const CRect32& placed, const QRect& work)
{
    const qint64 workRight = qint64(work.left()) + work.width();
    const qint64 workBottom = qint64(work.top()) + work.height();
    const qint32 width = qint32(placed.Width());
    const qint32 height = qint32(placed.Height());
    if (place.right + qint64(width) <= workRight)
        return {place.left + width, place.top, place.right + width, place.bottom};
    if (place.bottom + qint64(height) <= workBottom)
        return {FirstStickyPlace.left, place.top + height, FirstStickyPlace.right,
                place.bottom + height};
    return FirstStickyPlace;
}

// The main window's menu bar on the screen while the window shows, else an empty rectangle.
QRect MainMenuBarRect()
{
    if (!g_pMainFrame || !g_pMainFrame->isVisible())
        return QRect();
    const QMenuBar* menuBar = g_pMainFrame->menuBar();
    return QRect(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size());
}

// Stops at the corner again when every place of the grid covers the bar.
CRect32 PastMenuBar(CRect32 place, const QRect& work, const QRect& menuBar)
{
    const CRect32 start = place;
    while (
        QRect(place.left, place.top, int(place.Width()), int(place.Height())).intersects(menuBar))
    {
        place = NextGridPlace(place, FirstStickyPlace, work);
        if (place == start || place == FirstStickyPlace)
            break;
    }
    return place;
}
} // namespace

CStickyList::CStickyList()
{
    m_showTimer.setInterval(0);
    QObject::connect(&m_showTimer, &QTimer::timeout, [this] { ShowPendingStickies(); });
}

CStickyList::~CStickyList() = default;

int CStickyList::FindIndex(const QString& group, quint32 key) const
{
    for (std::size_t i = 0; i < m_stickies.size(); ++i)
    {
        if (m_stickies[i]->GetKey() == key && SameGroupName(m_stickies[i]->GetGroup(), group))
            return int(i);
    }
    return -1;
}

CStickyWnd* CStickyList::FindSticky(const QString& group, quint32 key) const
{
    const int index = FindIndex(group, key);
    return index < 0 ? nullptr : m_stickies[std::size_t(index)].get();
}

// The item keeps a place that only this screen cannot show, so a larger one shows the note there
// again.
bool CStickyList::CreateSticky(const QString& group, CVemoItem& item)
{
    if (FindSticky(group, item.m_dwKey))
        return false;
    const CRect32 wanted = item.m_rectSticky.IsEmpty() ? PlaceNewSticky() : item.m_rectSticky;
    const QRect rect = ReachableRect(wanted);
    auto sticky = std::make_unique<CStickyWnd>(rect, group, item, ButtonIcons(), m_pActions);
    sticky->KeepRect(KeptRect(rect, wanted));
    sticky->SetOnTop(GetSettings().GetStickyOnTop());
    item.m_rectSticky = sticky->GetRectToStore();
    m_pendingShows.emplace_back(sticky.get());
    m_stickies.push_back(std::move(sticky));
    m_showTimer.start();
    item.m_bHasSticky = 1;
    return true;
}

// A place the item got elsewhere moves the open note there, or the note would store its own place
// back when it closes, and the next sync would send that back. An item that names no place gets
// the note's, as a new note's item does.
void CStickyList::FollowItemRect(CStickyWnd& sticky) const
{
    CVemoItem item(Qt::Uninitialized);
    if (!g_pAccount || !g_pAccount->GetItemCopy(sticky.GetGroup(), sticky.GetKey(), item) ||
        item.m_rectSticky == sticky.GetRectToStore())
        return;
    if (item.m_rectSticky.IsEmpty())
        g_pAccount->SetStickyRect(sticky.GetGroup(), sticky.GetKey(), sticky.GetRectToStore());
    else
    {
        const QRect rect = ReachableRect(item.m_rectSticky);
        sticky.Place(rect, KeptRect(rect, item.m_rectSticky));
    }
}

// A note that no screen reaches any more comes onto the nearest screen by the shortest move, and
// steps aside from a note already at that place, or it would hide under it.
QRect CStickyList::ReachableRect(const CRect32& stored) const
{
    QRect rect = BoundedRect(stored);
    if (QGuiApplication::screenAt(rect.topLeft() + QPoint(CaptionGrip, CaptionGrip)))
        return rect;
    const QRect area = NearestWorkArea(rect);
    if (area.isNull())
        return rect;
    rect.translate(MoveInto(rect, area));
    const QPoint aside(rect.center().x() < area.center().x() ? StackStep : -StackStep,
                       rect.center().y() < area.center().y() ? StackStep : -StackStep);
    for (std::size_t step = 0; step <= m_stickies.size() && IsPlaceTaken(rect.topLeft()); ++step)
    {
        rect.translate(aside);
        rect.translate(MoveInto(rect, area));
    }
    return rect;
}

bool CStickyList::IsPlaceTaken(const QPoint& topLeft) const
{
    return std::any_of(m_stickies.begin(), m_stickies.end(),
                       [&topLeft](const std::unique_ptr<CStickyWnd>& sticky)
                       { return sticky->pos() == topLeft; });
}

// Made with the first note, so an account without notes never reads them.
const CStickyButtonIcons& CStickyList::ButtonIcons()
{
    if (!m_buttonIcons)
        m_buttonIcons = CStickyButtonIcons{QIcon(QStringLiteral(":/icons/sticky-close.svg")),
                                           QIcon(QStringLiteral(":/icons/sticky-look.svg"))};
    return *m_buttonIcons;
}

void CStickyList::ShowPendingStickies()
{
    for (int shown = 0; shown < StickiesPerTurn && !m_pendingShows.empty(); ++shown)
    {
        if (CStickyWnd* sticky = m_pendingShows.front())
            sticky->show();
        m_pendingShows.pop_front();
    }
    if (m_pendingShows.empty())
        m_showTimer.stop();
}

// Each note is compared once, in list order, so a note moved off the grid frees its place. A
// place that would cover the main window's menu bar counts as taken.
CRect32 CStickyList::PlaceNewSticky() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect work = primary ? primary->availableGeometry() : QRect();
    const QRect menuBar = MainMenuBarRect();
    CRect32 candidate = PastMenuBar(FirstStickyPlace, work, menuBar);
    for (const auto& sticky : m_stickies)
    {
        const CRect32 placed = sticky->GetRect();
        if (placed == candidate)
            candidate = PastMenuBar(NextGridPlace(candidate, placed, work), work, menuBar);
    }
    return candidate;
}

void CStickyList::CloseSticky(std::size_t index)
{
    std::unique_ptr<CStickyWnd> sticky = std::move(m_stickies[index]);
    m_stickies.erase(m_stickies.begin() + std::ptrdiff_t(index));
    sticky->SaveText();
}

bool CStickyList::RemoveSticky(const QString& group, quint32 key)
{
    const int index = FindIndex(group, key);
    if (index < 0)
        return false;
    CloseSticky(std::size_t(index));
    return true;
}

void CStickyList::CloseAllStickies()
{
    SaveStickyTexts();
    for (const auto& sticky : m_stickies)
    {
        if (g_pAccount)
            g_pAccount->SetStickyRect(sticky->GetGroup(), sticky->GetKey(),
                                      sticky->GetRectToStore());
    }
    m_stickies.clear();
}

void CStickyList::DestroyAllStickies()
{
    while (!m_stickies.empty())
        CloseSticky(m_stickies.size() - 1);
}

void CStickyList::RemoveGroupStickies(const QString& group)
{
    std::erase_if(m_stickies, [&group](const std::unique_ptr<CStickyWnd>& sticky)
                  { return SameGroupName(sticky->GetGroup(), group); });
}

void CStickyList::SaveStickyTexts()
{
    for (const auto& sticky : m_stickies)
        sticky->SaveText();
}

bool CStickyList::RefreshSticky(const QString& group, quint32 key)
{
    CStickyWnd* sticky = FindSticky(group, key);
    if (!sticky)
        return false;
    sticky->AttachItem();
    FollowItemRect(*sticky);
    sticky->update();
    return true;
}

void CStickyList::FocusSticky(const QString& group, quint32 key)
{
    if (CStickyWnd* sticky = FindSticky(group, key))
        sticky->Focus();
}

void CStickyList::FlashSticky(const QString& group, quint32 key, int count)
{
    if (CStickyWnd* sticky = FindSticky(group, key))
        sticky->Flash(count);
}

bool CStickyList::SetStickyAppearance(const QString& group, quint32 key, quint32 back, quint32 text,
                                      const CLogFont& font)
{
    CStickyWnd* sticky = FindSticky(group, key);
    if (sticky)
        sticky->SetAppearance(back, text, font);
    return sticky != nullptr;
}

void CStickyList::SetStickiesOnTop(bool onTop)
{
    for (const auto& sticky : m_stickies)
        sticky->SetOnTop(onTop);
}

void CStickyList::RedrawStickyFrames()
{
    for (const auto& sticky : m_stickies)
        sticky->update();
}

void CStickyList::RenameGroup(const QString& oldName, const QString& newName)
{
    for (const auto& sticky : m_stickies)
    {
        if (SameGroupName(sticky->GetGroup(), oldName))
            sticky->SetGroup(newName);
    }
}
