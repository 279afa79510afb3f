#pragma once

class CollectionWindowController;

// The owner of a collection ring: the main ring controller, which decides about both rings.
class CollectionWindowControllerDelegate
{
public:
    virtual ~CollectionWindowControllerDelegate() = default;

    // The collection's members changed: write the item list, which holds the collection.
    virtual void collectionWindowControllerShouldPersistItems(
        CollectionWindowController* controller)
        = 0;
    // The user closed the collection ring (its close button or Escape): only it closes.
    virtual void collectionWindowControllerShouldClose(CollectionWindowController* controller) = 0;
    // A member was opened: both rings close.
    virtual void collectionWindowControllerDidSelectItem(CollectionWindowController* controller)
        = 0;
};
