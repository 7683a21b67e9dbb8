#pragma once
// Records and forward declarations the the present box operations name.
