// Connections members: stories, cats, profile, tutorial, bottle mail and adverts. Included inside the class body of Connections.
