#pragma once

// Hears, as it happens, what the sync needs to know of the open account: that there is a change
// to send, and whether the user has an item open in the item dialog.
class IAccountListener
{
public:
    virtual ~IAccountListener() = default;

    // The user changed the tasks, or a reminder did; never the sync bringing the server's.
    virtual void AccountChanged() = 0;
    // The item dialog opened, or closed with its edit stored.
    virtual void ItemEditChanged() = 0;
};
