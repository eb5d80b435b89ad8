// A field's long label becomes the short label, placeholder, hint and tooltip of a form.
import { CODES_DEVISE, estMontantFormulaire } from './montants';
import { capitaliser, largeurEm } from './texte';
import type { FieldDefinition } from '../definitions/types';

export const TELEPHONE_EXEMPLE = '+242 06 612 34 56';

const CODES = CODES_DEVISE.join('|');
const MENTION_DEVISE = new RegExp(` \\((?:${CODES})\\)`, 'gi');
const DEBUT_MOT = '(?<![A-Za-z0-9_])';
const FIN_MOT = '(?<=[A-Za-z0-9_])(?![A-Za-z0-9_])';

function echapper(texte: string): string {
  return texte.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/** A pattern where é/è/e, â/a and the two apostrophes are interchangeable and spaces stretch. */
function motif(texte: string): string {
  let source = '';
  for (const c of texte) {
    if ('eéè'.includes(c)) source += '[eéè]';
    else if ('aâ'.includes(c)) source += '[aâ]';
    else if ("'’".includes(c)) source += "['’]";
    else if (c === ' ') source += ' +';
    else source += echapper(c);
  }
  return source;
}

interface Reecriture {
  readonly motif: RegExp;
  readonly par: string;
}

/** Pattern at a word start, optionally eating the spaces after it. */
function auDebut(formes: readonly string[], par: string, mangeEspaces: boolean): Reecriture {
  const source = `${DEBUT_MOT}(?:${formes.map(motif).join('|')})${mangeEspaces ? ' *' : ''}`;
  return { motif: new RegExp(source, 'giu'), par };
}

function motsEntiers(mots: readonly string[]): Reecriture {
  return { motif: new RegExp(`${DEBUT_MOT}(?:${mots.map(motif).join('|')})${FIN_MOT}`, 'giu'), par: '' };
}

const REECRITURES: readonly Reecriture[] = [
  { motif: new RegExp(`\\s*\\([^()]*(?:${CODES})[^()]*\\)`, 'gi'), par: '' },
  { motif: /\s*\([^()]*\)/g, par: '' },
  auDebut(["Numéro d'"], 'N° ', false),
  auDebut(['Numéro de la'], 'N° ', true),
  auDebut(['Numéro du'], 'N° ', true),
  auDebut(['Numéro de'], 'N° ', true),
  auDebut(['Numéro'], 'N° ', true),
  auDebut(
    ["Date d'expiration de l'", "Date d'expiration de la", "Date d'expiration du", "Date d'expiration"],
    'Fin ',
    true,
  ),
  auDebut(['Date de mise en'], 'Date ', true),
  auDebut(['Date prévue de'], 'Date ', true),
  auDebut(['Montant total'], 'Total ', true),
  auDebut(['Montant restant à'], 'Reste à ', true),
  auDebut(['Montant du'], '', true),
  auDebut(['Montant de la'], '', true),
  auDebut(['Montant des'], '', true),
  auDebut(['Quantité totale'], 'Qté ', true),
  auDebut(['Nombre total de'], 'Nb ', true),
  auDebut(['Nombre de'], 'Nb ', true),
  auDebut(['Référence du', 'Référence de la', "Référence d'", 'Référence'], 'Réf. ', true),
  auDebut(['récapitulative'], '', true),
  auDebut(['déductibles admises'], 'déductibles', false),
  auDebut(['réelle du'], '', true),
  motsEntiers(['calcule', 'calculée']),
  auDebut(['actuellement'], '', true),
  motsEntiers(['concerne', 'concernée', 'concernés', 'concernées']),
  motsEntiers(['officiel', 'officielle']),
  motsEntiers(['constatée', 'constatés', 'constatées']),
  motsEntiers(['enregistrée', 'enregistrés', 'enregistrées']),
  { motif: / {2,}/g, par: ' ' },
];

const CONNECTEURS = ['de', 'du', 'des', 'la', 'le', 'les', "d'", "l'", 'et', 'ou', 'en', 'à', 'pour'];

/** Whole words from the start within 22 characters, never fewer than 6, without a final connector. */
function couperAuxMots(texte: string): string | undefined {
  let garde = '';
  for (const mot of texte.split(/\s+/)) {
    const suivant = garde === '' ? mot : `${garde} ${mot}`;
    if (suivant.length > 22 && garde.length >= 6) break;
    garde = suivant;
  }
  if (garde.length < 5) return undefined;
  const mots = garde.split(' ');
  if (mots.length > 1 && CONNECTEURS.includes(mots[mots.length - 1].toLowerCase().replace('’', "'"))) mots.pop();
  return mots.join(' ').trim();
}

function suffixeDevise(texte: string, devise: string): string {
  const codes = `${CODES}|${echapper(devise)}`;
  const sans = texte
    .replace(new RegExp(`\\s*\\([^()]*(?:${codes})[^()]*\\)`, 'gi'), '')
    .replace(/ {2,}/g, ' ')
    .trim();
  return `${sans} (${devise})`;
}

/** The short label shown above the input and in the detail view. */
export function libelleCourt(champ: FieldDefinition, devise = 'FCFA'): string {
  const depart = (champ.libelle.trim() || champ.cle).replace(MENTION_DEVISE, '');
  let texte = depart;
  for (const r of REECRITURES) texte = texte.replace(r.motif, r.par);
  if (texte.length > 24) texte = texte.split(/\s*[,;:]\s*/)[0];
  texte = capitaliser(texte);
  if (texte.length > 22) texte = couperAuxMots(texte) ?? texte;
  if (texte === '') texte = depart;
  return estMontantFormulaire(champ) ? suffixeDevise(texte, devise) : texte;
}

/** A field whose key names a telephone gets the telephone keyboard and placeholder. */
export function estChampTelephone(champ: FieldDefinition): boolean {
  return /telephone|tel|whatsapp/i.test(champ.cle);
}

export function placeholderChamp(champ: FieldDefinition, devise = 'FCFA'): string {
  const type = champ.type ?? 'texte';
  if (type === 'montant') return 'Ex. 25 000';
  if (type === 'entier') return 'Ex. 1';
  if (type === 'decimal') return 'Ex. 10,5';
  if (estChampTelephone(champ)) return `Ex. ${TELEPHONE_EXEMPLE}`;
  if (type === 'textarea') return 'Précisions ou notes (facultatif)';
  return `Saisir ${libelleCourt(champ, devise).toLowerCase()}`;
}

function precisionEntreParentheses(libelle: string): string | undefined {
  for (const groupe of libelle.matchAll(/\(([^()]*)\)/g)) {
    const contenu = groupe[1].trim();
    if (contenu === '' || contenu.toLowerCase() === 'auto') continue;
    if (CODES_DEVISE.some((code) => code.toLowerCase() === contenu.toLowerCase())) continue;
    return capitaliser(contenu);
  }
  return undefined;
}

export function hintChamp(champ: FieldDefinition, devise = 'FCFA'): string {
  const precision = precisionEntreParentheses(champ.libelle);
  if (precision) return precision;
  const type = champ.type ?? 'texte';
  if (type === 'montant') return 'Chiffres uniquement (espaces auto)';
  if (type === 'calcule') return 'Calcul automatique en temps réel';
  if (type === 'select' || type === 'statut') return 'Choisir une option';
  if (type === 'textarea') return 'Notes facultatives';
  return `Renseigner : ${libelleCourt(champ, devise).toLowerCase()}`;
}

/** The label as shown, with " *" when the field is required. */
export function libelleAffiche(champ: FieldDefinition, devise = 'FCFA'): string {
  return libelleCourt(champ, devise) + (champ.obligatoire ? ' *' : '');
}

const TYPES_DEMI_COLONNE = ['date', 'montant', 'entier', 'decimal', 'calcule', 'statut'];

/** Whether the field may take half a row on phones. */
export function compatibleDemiColonne(champ: FieldDefinition, devise = 'FCFA'): boolean {
  const type = champ.type ?? 'texte';
  if (champ.reference || type === 'textarea') return false;
  if (largeurEm(libelleAffiche(champ, devise)) > 8.6) return false;
  if (TYPES_DEMI_COLONNE.includes(type)) return true;
  if (type === 'select') return (champ.options ?? []).every((o) => o.length <= 20);
  return type === 'texte' && champ.court === true;
}

export interface PresentationChamp {
  readonly label: string;
  readonly labelComplet: string;
  readonly placeholder: string;
  readonly hint: string;
  readonly tooltip: string;
  readonly largeurEmEstimee: number;
  readonly compatibleDemiColonne: boolean;
}

export function presentationChamp(champ: FieldDefinition, devise = 'FCFA'): PresentationChamp {
  const hint = hintChamp(champ, devise);
  return {
    label: libelleCourt(champ, devise),
    labelComplet: champ.libelle,
    placeholder: placeholderChamp(champ, devise),
    hint,
    tooltip: `${champ.libelle} — ${hint}`,
    largeurEmEstimee: largeurEm(libelleAffiche(champ, devise)),
    compatibleDemiColonne: compatibleDemiColonne(champ, devise),
  };
}

export type ColonneMobile = 'half' | 'full';

/** Phone pairing of the visible fields: two consecutive compatible fields share a row. */
export function apparierMobile(champs: readonly FieldDefinition[], devise = 'FCFA'): ColonneMobile[] {
  const compatibles = champs.map((c) => compatibleDemiColonne(c, devise));
  const resultat: ColonneMobile[] = [];
  for (let i = 0; i < champs.length; i++) {
    if (compatibles[i] && compatibles[i + 1]) {
      resultat.push('half', 'half');
      i++;
    } else {
      resultat.push('full');
    }
  }
  return resultat;
}

const ENTETES: ReadonlyArray<readonly [(t: string) => boolean, string]> = [
  [(t) => t.startsWith('immatriculation'), 'Véhicule'],
  [(t) => t.startsWith('numéro') || t.includes('n°'), 'Réf.'],
  [(t) => t.startsWith('catégorie'), 'Cat.'],
  [(t) => t.startsWith('conducteur'), 'Conducteur'],
  [(t) => t.startsWith('statut'), 'Statut'],
  [(t) => t.startsWith('date'), 'Date'],
  [(t) => t.startsWith('montant réellement versé'), 'Versé'],
  [(t) => t.startsWith('montant attendu'), 'Attendu'],
  [(t) => t.startsWith('reste à verser') || t.includes('arriér'), 'Arriéré'],
  [(t) => t.startsWith('solde'), 'Solde'],
  [(t) => t.startsWith('coût total'), 'Coût'],
  [(t) => t.startsWith('montant'), 'Montant'],
  [(t) => t.startsWith('prix'), 'Prix'],
];

/** The short header of a narrow-list column. */
export function enteteCourt(libelle: string): string {
  const texte = libelle.replace(/\s*\([^()]*\)/g, '').trim();
  const minuscule = texte.toLowerCase();
  const regle = ENTETES.find(([teste]) => teste(minuscule));
  if (regle) return regle[1];
  if (texte.length <= 13) return texte;
  const premierMot = texte.split(/\s+/)[0];
  if (premierMot.length >= 4 && premierMot.length <= 13) return premierMot;
  return texte.slice(0, 12);
}
