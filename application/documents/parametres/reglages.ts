// What the settings screen shows and changes, as plain data and functions.
import type { AffichageFormulaire } from '../../interface/affichage-formulaire';
import { affichageParDefaut } from '../../interface/affichage-formulaire';
import { CODE_PAYS_DEFAUT, PAYS } from '../../engine/champs/pays';
import type { MembreVisuel, OrganisationSettings } from '../parametres-organisation';
import { MESSAGES_PARAMETRES as M, TEXTES_PARAMETRES as T } from './messages';

/** The four sections, in screen order, with the short names of the phone row of links. */
export const RUBRIQUES = [
  { id: 'param-identite', libelle: T.rubriqueIdentite },
  { id: 'param-visuels', libelle: T.rubriqueVisuels },
  { id: 'param-orientation', libelle: T.rubriqueOrientation },
  { id: 'param-affichage', libelle: T.rubriqueAffichage },
] as const;

// Identity -------------------------------------------------------------------------------

export type ChampIdentite = 'nomOrganisme' | 'villeSignature' | 'signataireFonction' | 'signataireNom';

export const CHAMPS_IDENTITE: readonly { cle: ChampIdentite; libelle: string; id: string; testId?: string }[] = [
  { cle: 'nomOrganisme', libelle: T.entreprise, id: 'param-nom-org', testId: 'param-nom-org' },
  { cle: 'villeSignature', libelle: T.villeSignature, id: 'param-ville-signature' },
  { cle: 'signataireFonction', libelle: T.fonction, id: 'param-fonction' },
  { cle: 'signataireNom', libelle: T.signataire, id: 'param-signataire' },
];

/** The identity form checks nothing: an empty name is kept empty. */
export function avecChamp(
  structure: OrganisationSettings,
  champ: ChampIdentite | 'mentionsDroite',
  valeur: string,
): OrganisationSettings {
  return { ...structure, [champ]: valeur };
}

/** The selected option: a code outside the table reads as République du Congo. */
export function codePaysAffiche(structure: OrganisationSettings): string {
  return PAYS.some((p) => p.code === structure.paysCode) ? structure.paysCode : CODE_PAYS_DEFAUT;
}

// Visuals --------------------------------------------------------------------------------

export type DrapeauVisuel = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';

export interface DefinitionVisuel {
  readonly membre: MembreVisuel;
  readonly drapeau: DrapeauVisuel;
  readonly libelleImport: string;
  readonly libelleCase: string;
  readonly alternative: string;
  readonly testId: string;
  /** Previews are 34 px high and at most this wide. */
  readonly largeurMaxPx: number;
}

export const HAUTEUR_APERCU_VISUEL_PX = 34;
export const TYPES_IMAGES_ACCEPTES = 'image/png,image/jpeg,image/webp';

export const VISUELS: readonly DefinitionVisuel[] = [
  {
    membre: 'logoDataUrl',
    drapeau: 'afficherLogo',
    libelleImport: T.importerLogo,
    libelleCase: T.caseLogo,
    alternative: T.apercuLogo,
    testId: 'logo',
    largeurMaxPx: 80,
  },
  {
    membre: 'signatureDataUrl',
    drapeau: 'apposerSignature',
    libelleImport: T.importerSignature,
    libelleCase: T.caseSignature,
    alternative: T.apercuSignature,
    testId: 'signature',
    largeurMaxPx: 80,
  },
  {
    membre: 'cachetDataUrl',
    drapeau: 'apposerCachet',
    libelleImport: T.importerCachet,
    libelleCase: T.caseCachet,
    alternative: T.apercuCachet,
    testId: 'cachet',
    largeurMaxPx: 44,
  },
];

export function avecDrapeau(
  structure: OrganisationSettings,
  drapeau: DrapeauVisuel,
  valeur: boolean,
): OrganisationSettings {
  return { ...structure, [drapeau]: valeur };
}

/** Signature and stamp hidden (never deleted): documents leave room to sign by hand. */
export function retourAuManuscrit(structure: OrganisationSettings): OrganisationSettings {
  return { ...structure, apposerSignature: false, apposerCachet: false };
}

// Orientation ----------------------------------------------------------------------------

export type OrientationDocument = 'portrait' | 'landscape';
export type GenreOrientation = 'fiche' | 'liste' | 'vierge';
/** The members of the remembered orientations that this screen edits. */
export type OrientationsMemorisees = Readonly<Record<GenreOrientation, OrientationDocument>>;

export const LIGNES_ORIENTATION: readonly {
  genre: GenreOrientation;
  libelle: string;
  prefixe: string;
  debutMessage: string;
}[] = [
  {
    genre: 'fiche',
    libelle: T.ligneFiche,
    prefixe: 'param-orientation-fiche',
    debutMessage: M.orientationFiche,
  },
  {
    genre: 'liste',
    libelle: T.ligneListe,
    prefixe: 'param-orientation-liste',
    debutMessage: M.orientationListe,
  },
  {
    genre: 'vierge',
    libelle: T.ligneVierge,
    prefixe: 'param-orientation-vierge',
    debutMessage: M.orientationVierge,
  },
];

export function nomOrientation(orientation: OrientationDocument): string {
  return orientation === 'landscape' ? T.paysage : T.portrait;
}

export function messageOrientation(genre: GenreOrientation, orientation: OrientationDocument): string {
  const ligne = LIGNES_ORIENTATION.find((l) => l.genre === genre) as (typeof LIGNES_ORIENTATION)[number];
  return `${ligne.debutMessage}${nomOrientation(orientation)}.`;
}

// Form display ---------------------------------------------------------------------------

export type ValeursAffichage = Pick<AffichageFormulaire, 'hauteurChampPx' | 'espacementLibellePx'>;

/** The sliders' ranges: the same limits the stored form display is clamped to. */
export const CURSEURS = [
  { cle: 'hauteurChampPx', debut: T.hauteur, min: 40, max: 56, testId: 'slider-hauteur-champs' },
  { cle: 'espacementLibellePx', debut: T.ecartLibelle, min: 2, max: 16, testId: 'slider-espacement-libelle' },
] as const;

/** Phone-class devices count in dp, wide ones in px. */
export function uniteAffichage(telephone: boolean): 'px' | 'dp' {
  return telephone ? 'dp' : 'px';
}

export function libelleCurseur(debut: string, valeur: number, telephone: boolean): string {
  return `${debut} (${valeur} ${uniteAffichage(telephone)})`;
}

export function texteApercu(telephone: boolean): string {
  return telephone ? T.exempleTelephone : T.exempleLarge;
}

export function libelleRetablirAffichage(telephone: boolean): string {
  return telephone ? T.retablirTelephone : T.retablirLarge;
}

/** A slider move: the user's own choice, kept apart from the device defaults. */
export function affichageDeplace(
  actuel: ValeursAffichage,
  cle: keyof ValeursAffichage,
  valeur: number,
): ValeursAffichage & { personnaliseParUtilisateur: true } {
  return { ...actuel, [cle]: valeur, personnaliseParUtilisateur: true };
}

/** The defaults of the device class, no longer marked as the user's choice. */
export function affichageRetabli(telephone: boolean): ValeursAffichage & { personnaliseParUtilisateur: false } {
  const { hauteurChampPx, espacementLibellePx } = affichageParDefaut(telephone);
  return { hauteurChampPx, espacementLibellePx, personnaliseParUtilisateur: false };
}
