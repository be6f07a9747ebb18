; A point on the girder.
[List]
Truss1=3600,3000
