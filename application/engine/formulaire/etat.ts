// What happens inside the record form, as plain functions over its state: opening a new
// or an edited record, one change of a field, and the values handed to the writer.
import { avecChampsCalcules, libelleFiche, valeursParDefaut } from '../champs/valeurs';
import type { Fiche, ModuleDefinition } from '../definitions/types';

export type ValeursFormulaire = Record<string, unknown>;

export interface EtatFormulaire {
  valeurs: ValeursFormulaire;
  /** Field key → the message shown under that field. */
  erreurs: Record<string, string>;
  /** The id under edit; null for a new record. */
  idEdition: string | null;
  /** The version the edit started from; absent for a new record. */
  baseVersion?: number;
  modifie: boolean;
}

function estVide(valeur: unknown): boolean {
  return valeur === undefined || valeur === null || (typeof valeur === 'string' && valeur.trim() === '');
}

/** A new record: the draft when there is one, every absent or empty field taking its default. */
export function etatNouveau(module: ModuleDefinition, brouillon: ValeursFormulaire | null): EtatFormulaire {
  const defauts = valeursParDefaut(module);
  const valeurs: ValeursFormulaire = {};
  for (const champ of module.champs) {
    const brouille = brouillon?.[champ.cle];
    valeurs[champ.cle] = estVide(brouille) ? defauts[champ.cle] : brouille;
  }
  return { valeurs: avecChampsCalcules(module, valeurs), erreurs: {}, idEdition: null, modifie: false };
}

/** An edit: the record's value for every field (empty text when absent) and its id. */
export function etatModification(module: ModuleDefinition, fiche: Fiche): EtatFormulaire {
  const valeurs: ValeursFormulaire = {};
  for (const champ of module.champs) valeurs[champ.cle] = fiche[champ.cle] ?? '';
  valeurs.id = fiche.id;
  const version = Number(fiche.version_enregistrement);
  return {
    valeurs,
    erreurs: {},
    idEdition: fiche.id,
    baseVersion: Number.isFinite(version) && version > 0 ? version : 1,
    modifie: false,
  };
}

/**
 * One change of a field: the value is stored, a chosen reference brings its unit price,
 * computed fields follow, the form becomes dirty and the field's old error goes.
 */
export function changerValeur(
  module: ModuleDefinition,
  etat: EtatFormulaire,
  cle: string,
  valeur: unknown,
  tablesReference: Readonly<Record<string, readonly Fiche[]>> = {},
): EtatFormulaire {
  const valeurs: ValeursFormulaire = { ...etat.valeurs, [cle]: valeur };
  const champ = module.champs.find((c) => c.cle === cle);
  if (champ?.reference && typeof valeur === 'string' && valeur.trim() !== '') {
    const choisie = (tablesReference[champ.reference] ?? []).find((f) => libelleFiche(f) === valeur);
    if (choisie && module.champs.some((c) => c.cle === 'prix_unitaire')) {
      valeurs.prix_unitaire = choisie.prix_unitaire;
    }
  }
  const erreurs = { ...etat.erreurs };
  delete erreurs[cle];
  return { ...etat, valeurs: avecChampsCalcules(module, valeurs), erreurs, modifie: true };
}

/** The values handed to the writer: computed fields filled, no longer an example, the id when editing. */
export function valeursAEnregistrer(module: ModuleDefinition, etat: EtatFormulaire): ValeursFormulaire {
  const valeurs: ValeursFormulaire = { ...avecChampsCalcules(module, etat.valeurs), est_exemple: false };
  if (etat.idEdition !== null) valeurs.id = etat.idEdition;
  else delete valeurs.id;
  return valeurs;
}
