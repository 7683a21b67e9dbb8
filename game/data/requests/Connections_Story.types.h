#pragma once
// Records and forward declarations the stories, cats, profile, tutorial, bottle mail and adverts operations name.
