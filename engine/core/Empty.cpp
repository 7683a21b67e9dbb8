// Keeps otherwise empty libraries linkable.
