// The QR code of an invitation link, drawn by the application itself: byte mode, level L,
// versions 1 to 8, always mask 0. Phones scan it; nothing else reads it, so the encoder stays
// this small on purpose.

interface ParametresVersion {
  readonly version: number;
  /** Data codewords of the whole symbol. */
  readonly donnees: number;
  /** Error-correction codewords of each block. */
  readonly correctionParBloc: number;
  readonly blocs: number;
  readonly alignements: readonly number[];
}

export const VERSIONS_QR: readonly ParametresVersion[] = [
  { version: 1, donnees: 19, correctionParBloc: 7, blocs: 1, alignements: [] },
  { version: 2, donnees: 34, correctionParBloc: 10, blocs: 1, alignements: [6, 18] },
  { version: 3, donnees: 55, correctionParBloc: 15, blocs: 1, alignements: [6, 22] },
  { version: 4, donnees: 80, correctionParBloc: 20, blocs: 1, alignements: [6, 26] },
  { version: 5, donnees: 108, correctionParBloc: 26, blocs: 1, alignements: [6, 30] },
  { version: 6, donnees: 136, correctionParBloc: 18, blocs: 2, alignements: [6, 34] },
  { version: 7, donnees: 156, correctionParBloc: 20, blocs: 2, alignements: [6, 22, 38] },
  { version: 8, donnees: 194, correctionParBloc: 24, blocs: 2, alignements: [6, 24, 42] },
];

/** Level L with mask 0, already protected by its BCH code and masked. */
const FORMAT_L_MASQUE_0 = 30660;
const INFORMATION_VERSION: Readonly<Record<number, number>> = { 7: 31892, 8: 34236 };

/** The most bytes a version-8 symbol holds: data codewords less the mode and count. */
export const OCTETS_QR_MAX = 192;

export const TAILLE_QR_DEFAUT = 220;
const MARGE_MODULES = 4;
const COULEUR_FOND = '#FFFFFF';
const COULEUR_MODULE = '#111318';

export interface SymboleQr {
  readonly version: number;
  /** Modules per side: 17 + 4 × version. */
  readonly cote: number;
  /** Row-major: `modules[ligne][colonne]` is true for a dark module. */
  readonly modules: readonly (readonly boolean[])[];
  /** The bytes actually encoded (cut to 192 when the text was longer). */
  readonly octets: Uint8Array;
}

/** The smallest version whose data codewords hold the bytes, the mode and the count. */
function choisirVersion(longueur: number): ParametresVersion {
  return VERSIONS_QR.find((v) => v.donnees >= longueur + 2) ?? VERSIONS_QR[VERSIONS_QR.length - 1];
}

// GF(256) with the polynomial 0x11D, by the shift-and-reduce product.
function multiplier(a: number, b: number): number {
  let produit = 0;
  for (let i = 7; i >= 0; i -= 1) {
    produit = (produit << 1) ^ ((produit >>> 7) * 0x11d);
    produit ^= ((b >>> i) & 1) * a;
  }
  return produit & 0xff;
}

/** Generator coefficients (leading 1 left out) whose roots are α^0 … α^(degre−1). */
function generateur(degre: number): number[] {
  const coefficients = new Array<number>(degre).fill(0);
  coefficients[degre - 1] = 1;
  let racine = 1;
  for (let i = 0; i < degre; i += 1) {
    for (let j = 0; j < degre; j += 1) {
      coefficients[j] = multiplier(coefficients[j], racine);
      if (j + 1 < degre) coefficients[j] ^= coefficients[j + 1];
    }
    racine = multiplier(racine, 0x02);
  }
  return coefficients;
}

function correction(donnees: readonly number[], diviseur: readonly number[]): number[] {
  const reste = new Array<number>(diviseur.length).fill(0);
  for (const octet of donnees) {
    const facteur = octet ^ (reste.shift() as number);
    reste.push(0);
    diviseur.forEach((coefficient, i) => {
      reste[i] ^= multiplier(coefficient, facteur);
    });
  }
  return reste;
}

function motsDeDonnees(octets: Uint8Array, parametres: ParametresVersion): number[] {
  const capacite = parametres.donnees * 8;
  const bits: number[] = [];
  const ajouter = (valeur: number, longueur: number) => {
    for (let i = longueur - 1; i >= 0; i -= 1) bits.push((valeur >>> i) & 1);
  };
  ajouter(0b0100, 4);
  ajouter(octets.length, 8);
  for (const octet of octets) ajouter(octet, 8);
  ajouter(0, Math.min(4, capacite - bits.length));
  ajouter(0, (8 - (bits.length % 8)) % 8);
  const mots: number[] = [];
  for (let i = 0; i < bits.length; i += 8) mots.push(bits.slice(i, i + 8).reduce((v, b) => (v << 1) | b, 0));
  for (let bourrage = 0xec; mots.length < parametres.donnees; bourrage ^= 0xec ^ 0x11) mots.push(bourrage);
  return mots;
}

/** Data codewords interleaved across the blocks, then their error-correction codewords. */
function motsEntrelaces(donnees: readonly number[], parametres: ParametresVersion): number[] {
  const parBloc = donnees.length / parametres.blocs;
  const diviseur = generateur(parametres.correctionParBloc);
  const blocs = Array.from({ length: parametres.blocs }, (_, b) => donnees.slice(b * parBloc, (b + 1) * parBloc));
  const corrections = blocs.map((bloc) => correction(bloc, diviseur));
  const resultat: number[] = [];
  for (let i = 0; i < parBloc; i += 1) for (const bloc of blocs) resultat.push(bloc[i]);
  for (let i = 0; i < parametres.correctionParBloc; i += 1) for (const c of corrections) resultat.push(c[i]);
  return resultat;
}

class Matrice {
  readonly modules: boolean[][];
  readonly reserves: boolean[][];

  constructor(readonly cote: number) {
    this.modules = Array.from({ length: cote }, () => new Array<boolean>(cote).fill(false));
    this.reserves = Array.from({ length: cote }, () => new Array<boolean>(cote).fill(false));
  }

  fixer(ligne: number, colonne: number, sombre: boolean): void {
    this.modules[ligne][colonne] = sombre;
    this.reserves[ligne][colonne] = true;
  }

  reperer(ligne: number, colonne: number): void {
    // Finder pattern of 7×7 with its white separator, clipped to the symbol.
    for (let dl = -1; dl <= 7; dl += 1) {
      for (let dc = -1; dc <= 7; dc += 1) {
        const l = ligne + dl;
        const c = colonne + dc;
        if (l < 0 || c < 0 || l >= this.cote || c >= this.cote) continue;
        const distance = Math.max(Math.abs(dl - 3), Math.abs(dc - 3));
        this.fixer(l, c, distance !== 2 && distance !== 4);
      }
    }
  }

  aligner(ligne: number, colonne: number): void {
    for (let dl = -2; dl <= 2; dl += 1) {
      for (let dc = -2; dc <= 2; dc += 1) {
        this.fixer(ligne + dl, colonne + dc, Math.max(Math.abs(dl), Math.abs(dc)) !== 1);
      }
    }
  }
}

function bit(valeur: number, rang: number): boolean {
  return ((valeur >>> rang) & 1) !== 0;
}

function dessinerFonctions(matrice: Matrice, parametres: ParametresVersion): void {
  const cote = matrice.cote;
  for (let i = 0; i < cote; i += 1) {
    matrice.fixer(6, i, i % 2 === 0);
    matrice.fixer(i, 6, i % 2 === 0);
  }
  matrice.reperer(0, 0);
  matrice.reperer(0, cote - 7);
  matrice.reperer(cote - 7, 0);
  const centres = parametres.alignements;
  const dernier = centres.length - 1;
  centres.forEach((ligne, i) => {
    centres.forEach((colonne, j) => {
      const surUnReperage = (i === 0 && j === 0) || (i === 0 && j === dernier) || (i === dernier && j === 0);
      if (!surUnReperage) matrice.aligner(ligne, colonne);
    });
  });
  // Format information, both copies; bit 0 is the least significant of the 15.
  const format = FORMAT_L_MASQUE_0;
  for (let i = 0; i <= 5; i += 1) matrice.fixer(i, 8, bit(format, i));
  matrice.fixer(7, 8, bit(format, 6));
  matrice.fixer(8, 8, bit(format, 7));
  matrice.fixer(8, 7, bit(format, 8));
  for (let i = 9; i < 15; i += 1) matrice.fixer(8, 14 - i, bit(format, i));
  for (let i = 0; i < 8; i += 1) matrice.fixer(8, cote - 1 - i, bit(format, i));
  for (let i = 8; i < 15; i += 1) matrice.fixer(cote - 15 + i, 8, bit(format, i));
  matrice.fixer(cote - 8, 8, true);
  const information = INFORMATION_VERSION[parametres.version];
  if (information !== undefined) {
    for (let i = 0; i < 18; i += 1) {
      const a = cote - 11 + (i % 3);
      const b = Math.floor(i / 3);
      matrice.fixer(b, a, bit(information, i));
      matrice.fixer(a, b, bit(information, i));
    }
  }
}

/** The two-column zigzag from the bottom right, skipping the timing column; mask 0 applied. */
function placerDonnees(matrice: Matrice, mots: readonly number[]): void {
  const cote = matrice.cote;
  const total = mots.length * 8;
  let rang = 0;
  for (let droite = cote - 1; droite >= 1; droite -= 2) {
    if (droite === 6) droite = 5;
    const montant = ((droite + 1) & 2) === 0;
    for (let pas = 0; pas < cote; pas += 1) {
      const ligne = montant ? cote - 1 - pas : pas;
      for (let j = 0; j < 2; j += 1) {
        const colonne = droite - j;
        if (matrice.reserves[ligne][colonne]) continue;
        // Remainder modules after the last codeword stay light before masking.
        const sombre = rang < total && bit(mots[rang >>> 3], 7 - (rang & 7));
        rang += 1;
        matrice.modules[ligne][colonne] = sombre !== ((ligne + colonne) % 2 === 0);
      }
    }
  }
}

/** Encodes a text as UTF-8 bytes; beyond 192 bytes only the first 192 are kept. */
export function encoderQr(texte: string): SymboleQr {
  const tous = new TextEncoder().encode(texte);
  const octets = tous.length > OCTETS_QR_MAX ? tous.slice(0, OCTETS_QR_MAX) : tous;
  const parametres = choisirVersion(octets.length);
  const cote = 17 + 4 * parametres.version;
  const matrice = new Matrice(cote);
  dessinerFonctions(matrice, parametres);
  placerDonnees(matrice, motsEntrelaces(motsDeDonnees(octets, parametres), parametres));
  return { version: parametres.version, cote, modules: matrice.modules, octets };
}

/** The SVG text: white ground, one path of unit squares, a quiet zone of four modules. */
export function svgQr(symbole: SymboleQr, taille: number = TAILLE_QR_DEFAUT): string {
  const vue = symbole.cote + 2 * MARGE_MODULES;
  let chemin = '';
  symbole.modules.forEach((rangee, ligne) => {
    rangee.forEach((sombre, colonne) => {
      if (sombre) chemin += `M${colonne + MARGE_MODULES} ${ligne + MARGE_MODULES}h1v1h-1z`;
    });
  });
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taille}" height="${taille}" ` +
    `viewBox="0 0 ${vue} ${vue}" shape-rendering="crispEdges">` +
    `<rect width="${vue}" height="${vue}" fill="${COULEUR_FOND}"/>` +
    `<path d="${chemin}" fill="${COULEUR_MODULE}"/></svg>`
  );
}

/** The QR image of a text as an SVG data URL, `taille` pixels square. */
export function imageQr(texte: string, taille: number = TAILLE_QR_DEFAUT): string {
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svgQr(encoderQr(texte), taille))}`;
}
