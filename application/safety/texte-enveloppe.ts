// The backup file's text, written and read without a JSON list of millions of numbers in
// between: the envelope carries one decimal number per ciphertext byte, so a 5 MB backup is a
// 45 MB file that the generic JSON functions handle many times slower.

const ESPACE = 32;
const SAUT = 10;
const VIRGULE = 44;

/** "    0" … "    255": one element line of a list at the envelope's depth. */
const ELEMENTS: readonly Uint8Array[] = Array.from({ length: 256 }, (_, n) => new TextEncoder().encode(`    ${n}`));

export interface EnveloppeOctets {
  version: number;
  algorithme: string;
  kdf: string;
  iterations: number;
  sel: ArrayLike<number>;
  iv: ArrayLike<number>;
  donnees: ArrayLike<number>;
}

/**
 * The UTF-8 bytes of `JSON.stringify(enveloppe, null, 2)`, keys in the envelope's order,
 * written straight from the byte arrays.
 */
export function octetsTexteEnveloppe(e: EnveloppeOctets): Uint8Array {
  const encodeur = new TextEncoder();
  const morceaux: ({ texte: Uint8Array } | { liste: ArrayLike<number> })[] = [];
  const texte = (s: string) => morceaux.push({ texte: encodeur.encode(s) });
  const membres: [string, unknown][] = [
    ['version', e.version],
    ['algorithme', e.algorithme],
    ['kdf', e.kdf],
    ['iterations', e.iterations],
    ['sel', e.sel],
    ['iv', e.iv],
    ['donnees', e.donnees],
  ];
  texte('{');
  membres.forEach(([cle, valeur], i) => {
    texte(`${i === 0 ? '' : ','}\n  ${JSON.stringify(cle)}: `);
    if (typeof valeur === 'object' && valeur !== null && 'length' in valeur) {
      const liste = valeur as ArrayLike<number>;
      if (liste.length === 0) texte('[]');
      else morceaux.push({ liste });
    } else {
      texte(JSON.stringify(valeur));
    }
  });
  texte('\n}');

  let taille = 0;
  for (const m of morceaux) taille += 'texte' in m ? m.texte.length : 2 + m.liste.length * 9 + 4;
  const sortie = new Uint8Array(taille);
  let p = 0;
  for (const morceau of morceaux) {
    if ('texte' in morceau) {
      sortie.set(morceau.texte, p);
      p += morceau.texte.length;
      continue;
    }
    const m = morceau.liste;
    sortie[p++] = 91; // [
    for (let i = 0; i < m.length; i++) {
      if (i > 0) sortie[p++] = VIRGULE;
      sortie[p++] = SAUT;
      const element = ELEMENTS[m[i] & 255];
      sortie.set(element, p);
      p += element.length;
    }
    sortie[p++] = SAUT;
    sortie[p++] = ESPACE;
    sortie[p++] = ESPACE;
    sortie[p++] = 93; // ]
  }
  return sortie.subarray(0, p);
}

/**
 * Reads an envelope's text quickly when it is a flat object whose lists hold plain decimal
 * numbers 0–255 (as this program and the usual JSON writers produce): those lists come back as
 * byte arrays. Anything else answers nothing and the caller falls back to JSON.parse, so both
 * paths read every text the same way.
 */
export function lireTexteEnveloppeRapide(t: string): Record<string, unknown> | undefined {
  const n = t.length;
  let i = 0;
  const blancs = () => {
    for (; i < n; i++) {
      const c = t.charCodeAt(i);
      if (c !== 32 && c !== 10 && c !== 13 && c !== 9) break;
    }
  };
  const chaine = (): string | undefined => {
    if (t.charCodeAt(i) !== 34) return undefined;
    const debut = ++i;
    for (; i < n; i++) {
      const c = t.charCodeAt(i);
      if (c === 34) return t.slice(debut, i++);
      if (c === 92 || c < 32) return undefined;
    }
    return undefined;
  };
  const entier = (): number | undefined => {
    const debut = i;
    if (t.charCodeAt(i) === 45) i++;
    const chiffres = i;
    while (i < n && t.charCodeAt(i) >= 48 && t.charCodeAt(i) <= 57) i++;
    const texte = t.slice(debut, i);
    if (i === chiffres || (t.charCodeAt(chiffres) === 48 && i - chiffres > 1)) return undefined;
    const c = t.charCodeAt(i);
    if (c === 46 || c === 101 || c === 69) return undefined; // fractions and exponents: the slow path
    return Number(texte);
  };
  const octets = (): Uint8Array | undefined => {
    i++; // [
    let liste = new Uint8Array(64);
    let longueur = 0;
    blancs();
    if (t.charCodeAt(i) === 93) {
      i++;
      return liste.subarray(0, 0);
    }
    for (;;) {
      let valeur = 0;
      const debut = i;
      for (; i < n; i++) {
        const c = t.charCodeAt(i);
        if (c < 48 || c > 57) break;
        valeur = valeur * 10 + (c - 48);
      }
      const chiffres = i - debut;
      if (chiffres === 0 || chiffres > 3 || valeur > 255 || (chiffres > 1 && t.charCodeAt(debut) === 48))
        return undefined;
      if (longueur === liste.length) {
        const plusGrande = new Uint8Array(liste.length * 2);
        plusGrande.set(liste);
        liste = plusGrande;
      }
      liste[longueur++] = valeur;
      blancs();
      const c = t.charCodeAt(i++);
      if (c === 93) return liste.subarray(0, longueur);
      if (c !== VIRGULE) return undefined;
      blancs();
    }
  };

  blancs();
  if (t.charCodeAt(i++) !== 123) return undefined;
  const objet: Record<string, unknown> = {};
  blancs();
  if (t.charCodeAt(i) === 125) {
    i++;
    blancs();
    return i === n ? objet : undefined;
  }
  for (;;) {
    blancs();
    const cle = chaine();
    if (cle === undefined || cle === '__proto__') return undefined;
    blancs();
    if (t.charCodeAt(i++) !== 58) return undefined;
    blancs();
    const c = t.charCodeAt(i);
    const valeur = c === 91 ? octets() : c === 34 ? chaine() : entier();
    if (valeur === undefined) return undefined;
    objet[cle] = valeur;
    blancs();
    const separateur = t.charCodeAt(i++);
    if (separateur === 125) {
      blancs();
      return i === n ? objet : undefined;
    }
    if (separateur !== VIRGULE) return undefined;
  }
}

/** Base64 of bytes with the web engine's own encoder. */
export function base64Octets(octets: Uint8Array): string {
  const natif = (octets as Uint8Array & { toBase64?: () => string }).toBase64;
  if (typeof natif === 'function') return natif.call(octets);
  const morceaux: string[] = [];
  const pas = 0x8000 * 3;
  for (let i = 0; i < octets.length; i += pas) {
    const bloc = octets.subarray(i, i + pas);
    let binaire = '';
    for (let j = 0; j < bloc.length; j += 0x8000) binaire += String.fromCharCode(...bloc.subarray(j, j + 0x8000));
    morceaux.push(btoa(binaire));
  }
  return morceaux.join('');
}
