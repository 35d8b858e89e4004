"""Who wears what. The ids are those of the companions table; the words name parts and colours."""

from collections import namedtuple

COLOURS = {
    "white": "#fffaf2",
    "cream": "#fbe9c4",
    "peach": "#ffdcc0",
    "sand": "#e6bc84",
    "copper": "#d98a4e",
    "brown": "#ad7348",
    "cocoa": "#7a4e3c",
    "brick": "#c0604a",
    "red": "#ee5560",
    "coral": "#ff8468",
    "orange": "#ffa347",
    "yellow": "#ffd95a",
    "lime": "#b8e070",
    "green": "#5dbb6c",
    "mint": "#8fe3c0",
    "teal": "#3fb8b0",
    "sky": "#9fd2f5",
    "blue": "#5b9bf0",
    "navy": "#4a5aa8",
    "slate": "#8494c0",
    "lilac": "#c3a8ee",
    "purple": "#8a5fd0",
    "plum": "#7d5f96",
    "pink": "#ffbcd0",
    "rose": "#f7749f",
    "silver": "#cfd4e6",
    "grey": "#a5a3bd",
    "soot": "#5c567a",
}

BOSSES = {
    2: "tobeni",
    6: "gusara",
    14: "doruki",
    22: "tesabu",
    31: "zarumo",
    35: "betora",
    40: "obaku",
    49: "yabone",
    51: "hebeza",
    52: "kesumi",
    53: "nobire",
    54: "sabune",
    58: "henoha",
    69: "rudaho",
    100: "mudeki",
}

# "fur" and "mark" colour the animal, "main" and "trim" its clothes; "-" is no part at all.
TABLE = """\
id animal     head   fur    mark   eyes   mouth    hat         outfit   main   trim   prop
 1 rabbit     round  white  pink   bead   teeth    cap         uniform  red    navy   letter
 3 bear       round  brown  sand   happy  muzzle   chef        apron    yellow red    bread
 7 cat        tufted soot   pink   bright whiskers topper      tunic    grey   yellow sweep
 8 chick      round  yellow yellow bead   beak     shako       uniform  blue   red    trumpet
 9 dog        round  cream  brown  bead   muzzle   flatcap     overalls white  green  boot
10 squirrel   wide   copper cream  bright teeth    flower      dress    green  pink   bouquet
11 mouse      round  grey   pink   lenses whiskers -           suit     brown  teal   clock
12 elephant   round  sky    pink   bead   -        helmet      uniform  red    navy   hose
13 sheep      round  peach  pink   happy  nose     -           romper   lilac  teal   floss
15 penguin    egg    navy   white  bead   beak     -           suit     soot   red    tray
16 beaver     wide   brown  cocoa  bead   teeth    headband    overalls green  navy   saw
17 fox        tufted orange cocoa  wink   nose     beret       apron    blue   teal   brush
18 flamingo   egg    pink   rose   calm   hook     tiara       tutu     rose   lilac  streamer
19 boar       wide   brown  cocoa  bold   snout    -           apron    soot   orange hammer
20 frog       wide   green  cream  raised -        leaf        kimono   purple yellow medicine
21 hedgehog   round  peach  cocoa  lenses nose     -           apron    teal   rose   needle
23 monkey     round  copper peach  wink   laugh    fez         jester   yellow red    rings
24 goat       egg    white  cream  sleepy nose     cap         uniform  navy   green  flag
25 gull       round  white  grey   bold   beak     sailor      sailor   white  blue   lifebuoy
26 snail      egg    cream  orange lenses smile    bow         robe     green  rose   book
27 hippo      wide   lilac  pink   bold   -        topknot     mawashi  lilac  navy   salt
28 chameleon  wide   mint   yellow bright grin     -           tunic    orange purple camera
29 duck       round  white  white  bright bill     nurse       apron    pink   blue   kit
30 giraffe    egg    yellow sand   bead   broad    -           overalls white  blue   squeegee
32 raccoon    tufted grey   soot   bright muzzle   kerchief    apron    sky    blue   tub
33 bat        round  lilac  purple wink   fang     topper      suit     purple red    wand
34 rhino      wide   grey   silver bold   -        -           armour   green  red    spear
36 cow        round  white  pink   bead   broad    -           overalls red    sky    milk
37 crow       round  soot   soot   bright beak     witch       robe     purple orange broom
38 octopus    egg    red    red    bold   pucker   headband    kimono   white  navy   sushi
39 crab       wide   coral  coral  happy  laugh    -           apron    white  blue   scissors
41 bee        round  yellow cocoa  bright smile    -           tutu     orange cocoa  honey
42 camel      egg    sand   cream  sleepy broad    turban      robe     teal   red    sack
43 horse      egg    copper sand   bold   broad    knight      armour   blue   blue   sword
44 turtle     round  lime   green  calm   smile    beret       kimono   brown  plum   tea
45 firefly    round  peach  navy   bead   smile    -           uniform  navy   teal   lantern
46 cricket    egg    lime   green  calm   smile    -           suit     cocoa  yellow violin
47 swallow    round  navy   red    bold   beak     goggles     tunic    sand   red    plane
48 badger     tufted white  soot   bright nose     helmet      overalls yellow brown  pick
50 koala      round  silver white  calm   -        nightcap    romper   sky    yellow pillow
55 seal       egg    grey   grey   bead   nose     party       jester   red    blue   ball
56 kangaroo   egg    sand   pink   bold   muzzle   -           tunic    blue   red    gloves
57 panda      round  white  soot   bright nose     -           kimono   red    green  bamboo
59 weasel     round  orange cocoa  sleepy nose     deerstalker suit     sand   green  lens
60 pig        wide   pink   rose   happy  snout    chef        uniform  white  red    ladle
61 crane      egg    white  red    calm   spike    -           kimono   lilac  red    reel
62 parrot     egg    red    red    patch  hook     pirate      suit     teal   yellow cutlass
63 crocodile  wide   green  green  raised -        -           suit     white  sky    toothbrush
64 otter      round  brown  cream  happy  whiskers shell       sailor   sky    coral  clam
65 deer       egg    copper copper bright muzzle   -           tunic    green  yellow bow
66 rooster    egg    white  red    bold   beak     -           overalls orange teal   clock
67 alpaca     egg    cream  white  happy  muzzle   -           robe     coral  teal   yarn
68 gecko      wide   lime   lime   bold   -        hood        tunic    navy   red    shuriken
70 ladybird   round  peach  red    bead   laugh    -           dress    yellow sky    umbrella
71 ant        round  brick  brick  bead   laugh    headband    overalls cream  green  sugar
72 tiger      wide   orange cocoa  bold   muzzle   headband    uniform  soot   red    megaphone
73 snake      round  mint   purple sleepy smile    tiara       robe     purple yellow orb
74 zebra      egg    white  grey   bead   broad    cap         uniform  sky    navy   sign
75 wolf       tufted slate  white  bold   nose     -           kimono   navy   red    lantern
76 puffer     wide   yellow copper bright pucker   -           romper   teal   rose   balloons
77 squid      egg    white  pink   calm   pucker   -           kimono   slate  soot   brush
78 goldfish   round  coral  pink   bright pucker   flower      kimono   rose   yellow fan
79 woodpecker egg    soot   red    bead   spike    -           overalls red    green  axe
80 armadillo  egg    peach  sand   bead   nose     -           armour   brown  orange shield
81 skunk      tufted plum   white  wink   nose     bow         dress    lilac  rose   perfume
82 pelican    egg    white  white  bead   -        kerchief    apron    navy   teal   fish
83 sloth      round  sand   cream  sleepy nose     beanie      suit     sky    orange weather
84 hamster    wide   orange white  bead   teeth    -           overalls lime   purple bulb
85 dolphin    egg    blue   white  wink   -        shades      sailor   orange teal   surfboard
86 tapir      round  lilac  plum   calm   -        nightcap    robe     navy   yellow moon
87 butterfly  round  peach  yellow bright laugh    flower      tutu     purple rose   microphone
88 dragonfly  round  coral  mint   bright smile    flatcap     tunic    cream  green  ruler
89 gorilla    egg    soot   sand   bead   grin     flatcap     overalls green  yellow crate
90 ostrich    egg    peach  peach  bright bill     headband    tunic    soot   blue   postbox
91 bear       wide   white  sky    bead   muzzle   straw       kimono   blue   white  ice
92 otter      wide   cocoa  sand   bead   muzzle   sedge       tunic    teal   cream  oar
93 stag       round  sand   plum   bold   smile    -           kimono   white  purple sword
94 glider     round  brown  cream  bright teeth    -           tunic    yellow red    kite
95 seahorse   egg    yellow coral  bead   -        -           armour   teal   teal   spear
96 clown      round  white  orange happy  grin     jester      box      rose   teal   wand
97 soldier    tin    silver silver bead   smile    shako       uniform  red    blue   flag
98 swan       egg    white  white  calm   bill     tiara       tutu     white  sky    musicbox
99 dragon     wide   teal   orange bold   fang     headband    kimono   red    yellow firework
"""

HEADINGS, *ROWS = (line.split() for line in TABLE.splitlines())
Doll = namedtuple("Doll", HEADINGS)
DOLLS = {int(row[0]): Doll(*row) for row in ROWS}
