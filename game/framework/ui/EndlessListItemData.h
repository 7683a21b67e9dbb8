#pragma once
// Base of the data a recycling-list row draws. Entries belong to the window that fills the
// list; the list and its rows only share them.
class EndlessListItemData {
public:
    virtual ~EndlessListItemData() = default;
    // The record's id for callers that look rows up by it; -1 when the data has none.
    virtual int GetID() { return -1; }
};
