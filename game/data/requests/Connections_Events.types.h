#pragma once
// Records and forward declarations the events, friends, hard mode, collections and master data operations name.
