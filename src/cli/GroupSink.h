#pragma once

class CVemoGroup;

// Where an import puts the groups it reads, one at a time, so that none need be held after it.
class IGroupSink
{
public:
    virtual ~IGroupSink() = default;
    virtual void AddGroup(CVemoGroup& group) = 0;
    // The groups added so far are not part of the account after all.
    virtual void DropGroups() = 0;
};
