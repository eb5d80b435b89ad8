// Form density (field height and label gap), per device class and per account.
import { ecrirePreference, lireObjetPreference } from './stockage-local';

export interface AffichageFormulaire {
  hauteurChampPx: number;
  espacementLibellePx: number;
  personnaliseParUtilisateur: boolean;
  versionSchema: 2;
}

export const CLE_AFFICHAGE = 'korvex-form-affichage';
export const CLE_AFFICHAGE_TELEPHONE = 'korvex-form-affichage-android';

const LIMITES_HAUTEUR = [40, 56] as const;
const LIMITES_ESPACEMENT = [2, 16] as const;

const DEFAUTS = {
  large: { hauteurChampPx: 44, espacementLibellePx: 8 },
  telephone: { hauteurChampPx: 40, espacementLibellePx: 2 },
} as const;

export function cleAffichage(telephone: boolean, compteId?: string): string {
  const cle = telephone ? CLE_AFFICHAGE_TELEPHONE : CLE_AFFICHAGE;
  return compteId === undefined ? cle : `${cle}-${compteId}`;
}

export function affichageParDefaut(telephone: boolean): AffichageFormulaire {
  return {
    ...DEFAUTS[telephone ? 'telephone' : 'large'],
    personnaliseParUtilisateur: false,
    versionSchema: 2,
  };
}

function nombre(valeur: unknown): number | null {
  const n =
    typeof valeur === 'number' ? valeur : typeof valeur === 'string' && valeur.trim() !== '' ? Number(valeur) : NaN;
  return Number.isFinite(n) ? n : null;
}

function borner(valeur: unknown, [min, max]: readonly [number, number], defaut: number): number {
  const n = nombre(valeur);
  return n === null ? defaut : Math.min(max, Math.max(min, n));
}

/**
 * The density to use: the account's copy for this device class, else the device's, else the
 * defaults, clamped. On a phone, untouched wide defaults (44/8) become the phone defaults.
 */
export function lireAffichage(telephone: boolean, compteId?: string): AffichageFormulaire {
  const defaut = affichageParDefaut(telephone);
  const stocke =
    (compteId === undefined ? null : lireObjetPreference(cleAffichage(telephone, compteId))) ??
    lireObjetPreference(cleAffichage(telephone));
  if (stocke === null) return defaut;
  const affichage: AffichageFormulaire = {
    hauteurChampPx: borner(stocke.hauteurChampPx, LIMITES_HAUTEUR, defaut.hauteurChampPx),
    espacementLibellePx: borner(stocke.espacementLibellePx, LIMITES_ESPACEMENT, defaut.espacementLibellePx),
    personnaliseParUtilisateur: stocke.personnaliseParUtilisateur === true,
    versionSchema: 2,
  };
  const largeIntact =
    !affichage.personnaliseParUtilisateur &&
    affichage.hauteurChampPx === DEFAUTS.large.hauteurChampPx &&
    affichage.espacementLibellePx === DEFAUTS.large.espacementLibellePx;
  return telephone && largeIntact ? defaut : affichage;
}

/** Sets the style variables and writes the clamped values to the device and account keys. */
export function appliquerAffichage(
  affichage: Pick<AffichageFormulaire, 'hauteurChampPx' | 'espacementLibellePx'> & {
    personnaliseParUtilisateur?: boolean;
  },
  telephone: boolean,
  compteId?: string,
): AffichageFormulaire {
  const defaut = affichageParDefaut(telephone);
  const personnalise =
    affichage.personnaliseParUtilisateur ?? lireAffichage(telephone, compteId).personnaliseParUtilisateur;
  const applique: AffichageFormulaire = {
    hauteurChampPx: borner(affichage.hauteurChampPx, LIMITES_HAUTEUR, defaut.hauteurChampPx),
    espacementLibellePx: borner(affichage.espacementLibellePx, LIMITES_ESPACEMENT, defaut.espacementLibellePx),
    personnaliseParUtilisateur: personnalise,
    versionSchema: 2,
  };
  const racine = document.documentElement.style;
  racine.setProperty('--korvex-field-height', `${applique.hauteurChampPx}px`);
  racine.setProperty('--korvex-label-gap', `${applique.espacementLibellePx}px`);
  const texte = JSON.stringify(applique);
  ecrirePreference(cleAffichage(telephone), texte);
  if (compteId !== undefined) ecrirePreference(cleAffichage(telephone, compteId), texte);
  return applique;
}

/** Reading then applying: what the shell does when an account connects or the device class changes. */
export function rechargerAffichage(telephone: boolean, compteId?: string): AffichageFormulaire {
  return appliquerAffichage(lireAffichage(telephone, compteId), telephone, compteId);
}
