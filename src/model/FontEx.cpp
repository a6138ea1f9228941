/*
 * Stores and loads a CFontEx's font fields through one CArchive. The same code serves both
 * directions in a fixed order, so reordering the fields breaks reading existing data.
 */
#include "FontEx.h"

#include "base/Archive.h"

void CFontEx::Serialize(CArchive& ar)
{
    ar.Exchange(m_lf.lfCharSet);
    ar.Exchange(m_lf.lfClipPrecision);
    ar.Exchange(m_lf.lfEscapement);
    if (ar.IsStoring())
    {
        // Storing cuts the face name to the limit. Loading accepts any length, passes an overlong
        // name through SetFaceName, and bounds the height.
        QString faceName = m_lf.lfFaceName.left(CLogFont::MaxFaceNameLength);
        ar.ExchangeRepeated(faceName);
    }
    else
    {
        ar.ExchangeRepeated(m_lf.lfFaceName);
        if (m_lf.lfFaceName.size() > CLogFont::MaxFaceNameLength)
            m_lf.SetFaceName(m_lf.lfFaceName);
    }
    ar.Exchange(m_lf.lfHeight);
    if (!ar.IsStoring())
        m_lf.BoundHeight();
    ar.Exchange(m_lf.lfItalic);
    ar.Exchange(m_lf.lfOrientation);
    ar.Exchange(m_lf.lfOutPrecision);
    ar.Exchange(m_lf.lfPitchAndFamily);
    ar.Exchange(m_lf.lfQuality);
    ar.Exchange(m_lf.lfStrikeOut);
    ar.Exchange(m_lf.lfUnderline);
    ar.Exchange(m_lf.lfWeight);
    ar.Exchange(m_lf.lfWidth);
}
