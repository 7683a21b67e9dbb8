#pragma once
// Records and forward declarations the social link, tasks and account transfer operations name.
