// The organisation's identity on every document, and its document preferences.
import { choisirPays } from '../engine/champs/pays';
import { VALEURS_PAR_DEFAUT } from './valeurs-par-defaut';
import type { BaseKorvex } from '../engine/stockage/base';
import { ajouterJournal } from '../engine/stockage/journal';
import { echec, succes, texteErreur, type Resultat } from '../resultat';

export interface OrganisationSettings {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

export const CLE_STRUCTURE = 'structure';
export const MESSAGE_PARAMETRES_ENREGISTRES = 'Identité et préférences documentaires enregistrées.';
export const MESSAGE_VISUEL_IMPORTE = 'Visuel importé et activé pour vos documents A4.';
export const MESSAGE_VISUEL_ILLISIBLE = 'Impossible de charger ce fichier image.';

export const PARAMETRES_DEFAUT: Readonly<OrganisationSettings> = VALEURS_PAR_DEFAUT;

type Texte =
  | 'nomOrganisme'
  | 'paysCode'
  | 'devise'
  | 'mentionsDroite'
  | 'villeSignature'
  | 'signataireTitre'
  | 'signataireNom'
  | 'signataireFonction';
type Drapeau = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';
export type MembreVisuel = 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl';

const TEXTES: readonly Texte[] = [
  'nomOrganisme',
  'paysCode',
  'devise',
  'mentionsDroite',
  'villeSignature',
  'signataireTitre',
  'signataireNom',
  'signataireFonction',
];
const DRAPEAUX: readonly Drapeau[] = ['afficherLogo', 'apposerSignature', 'apposerCachet'];

/** Each image and the flag that prints it. */
export const DRAPEAU_VISUEL: Readonly<Record<MembreVisuel, Drapeau>> = {
  logoDataUrl: 'afficherLogo',
  signatureDataUrl: 'apposerSignature',
  cachetDataUrl: 'apposerCachet',
};

/** The defaults overwritten member by member; a missing or mistyped member keeps its default. */
export function fusionnerParametres(stocke: unknown): OrganisationSettings {
  const parametres: OrganisationSettings = { ...PARAMETRES_DEFAUT, niveaux: [] };
  if (typeof stocke !== 'object' || stocke === null || Array.isArray(stocke)) return parametres;
  const valeur = stocke as Record<string, unknown>;
  for (const cle of TEXTES) if (typeof valeur[cle] === 'string') parametres[cle] = valeur[cle] as string;
  for (const cle of DRAPEAUX) if (typeof valeur[cle] === 'boolean') parametres[cle] = valeur[cle] as boolean;
  if (Array.isArray(valeur.niveaux) && valeur.niveaux.every((n) => typeof n === 'string')) {
    parametres.niveaux = [...(valeur.niveaux as string[])];
  }
  for (const cle of Object.keys(DRAPEAU_VISUEL) as MembreVisuel[]) {
    if (typeof valeur[cle] === 'string') parametres[cle] = valeur[cle] as string;
  }
  return parametres;
}

/** An image is printed only when its flag is on and it is present. */
export function visuelAffiche(parametres: OrganisationSettings, membre: MembreVisuel): boolean {
  return parametres[DRAPEAU_VISUEL[membre]] && Boolean(parametres[membre]);
}

/** Choosing a country sets its code, its displayed currency and replaces the header mentions. */
export function avecPays(parametres: OrganisationSettings, code: string): OrganisationSettings {
  return { ...parametres, ...choisirPays(code) };
}

export interface ReponsesInstallation {
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

/** The first record, written from the owner's answers at set-up. */
export function parametresInitiaux(reponses: ReponsesInstallation): OrganisationSettings {
  return {
    ...avecPays({ ...PARAMETRES_DEFAUT, niveaux: [] }, reponses.paysCode),
    nomOrganisme: reponses.nomOrganisme.trim() || PARAMETRES_DEFAUT.nomOrganisme,
    villeSignature: reponses.villeSignature.trim() || PARAMETRES_DEFAUT.villeSignature,
    signataireNom: reponses.signataireNom.trim(),
    signataireFonction: reponses.signataireFonction.trim() || PARAMETRES_DEFAUT.signataireFonction,
    signataireTitre: '',
  };
}

export async function chargerParametres(base: BaseKorvex): Promise<OrganisationSettings> {
  return fusionnerParametres((await base.parametres.get(CLE_STRUCTURE))?.valeur);
}

/** Writes the settings and their journal line together. */
export async function sauvegarderParametres(
  base: BaseKorvex,
  parametres: OrganisationSettings,
  utilisateur: string,
  message = MESSAGE_PARAMETRES_ENREGISTRES,
): Promise<Resultat<OrganisationSettings>> {
  try {
    await base.transaction('rw', base.parametres, base.journal, async () => {
      await base.parametres.put({ cle: CLE_STRUCTURE, valeur: parametres });
      await ajouterJournal(base, utilisateur, 'MAJ_PARAMETRES', CLE_STRUCTURE, parametres.nomOrganisme);
    });
    return succes(parametres, message);
  } catch (erreur) {
    return echec(`Enregistrement des paramètres impossible : ${texteErreur(erreur)}`);
  }
}

/** A picked file as a data URL, as the web engine's file reader gives it. */
export async function lireDataUrl(fichier: Blob): Promise<string> {
  const octets = new Uint8Array(await fichier.arrayBuffer());
  let binaire = '';
  for (let i = 0; i < octets.length; i += 0x8000) binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
  return `data:${fichier.type || 'application/octet-stream'};base64,${btoa(binaire)}`;
}

/** Stores an image with its flag on, over the settings as currently shown. */
export async function importerVisuel(
  base: BaseKorvex,
  parametres: OrganisationSettings,
  membre: MembreVisuel,
  fichier: Blob,
  utilisateur: string,
  lire: (fichier: Blob) => Promise<string> = lireDataUrl,
): Promise<Resultat<OrganisationSettings>> {
  let dataUrl: string;
  try {
    dataUrl = await lire(fichier);
  } catch {
    return echec(MESSAGE_VISUEL_ILLISIBLE);
  }
  const avecImage = { ...parametres, [membre]: dataUrl, [DRAPEAU_VISUEL[membre]]: true };
  return sauvegarderParametres(base, avecImage, utilisateur, MESSAGE_VISUEL_IMPORTE);
}
