/** Screen classes: phones under 640 px, tablets 640 to 1023 px, desktops from 1024 px. */
export type ClasseEcran = 'telephone' | 'tablette' | 'bureau';
