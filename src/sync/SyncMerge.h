#pragma once

class CVemoItem;

// Merges an item changed both here and on the server, field by field, against the version both
// started from: a field only one side changed takes that side's value.
class CSyncMerge
{
public:
    // The merged item keeps here's key. True when a field was changed differently on both sides;
    // the merged item then holds here's value of it.
    static bool Merge(const CVemoItem& base, const CVemoItem& here, const CVemoItem& server,
                      CVemoItem& merged);
};
