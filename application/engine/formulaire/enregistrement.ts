// Saving the form: role, validation, then the writer; the screen applies the outcome
// (messages, draft, view) from the value returned here.
import { echec, succes, type Resultat } from '../../resultat';
import { validerFiche, type ErreursChamps } from '../champs/validation';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import type { CauseEchec, Ecrivain } from '../ecran-module/ecrivain';
import { MESSAGES_FORMULAIRE } from '../messages';
import { valeursAEnregistrer, type EtatFormulaire } from './etat';

export { MESSAGES_FORMULAIRE };

/**
 * The saved record, or why not: the role ("role"), the fields ("invalide", with one error per
 * field and the first as message), or the writer's cause ("conflit", "stockage").
 */
export type IssueFormulaire = Resultat<Fiche> & {
  readonly cause?: CauseEchec | 'role' | 'invalide';
  readonly erreurs?: ErreursChamps;
};

export async function enregistrerFormulaire(
  module: ModuleDefinition,
  etat: EtatFormulaire,
  peutEcrire: boolean,
  ecrivain: Ecrivain,
): Promise<IssueFormulaire> {
  if (!peutEcrire) return { ...echec(MESSAGES_FORMULAIRE.enregistrementRefuse), cause: 'role' };
  const erreurs = validerFiche(module, etat.valeurs);
  const premiere = Object.values(erreurs)[0];
  if (premiere !== undefined) return { ...echec(premiere), cause: 'invalide', erreurs };
  const reponse = await ecrivain.enregistrer(module.table, valeursAEnregistrer(module, etat), etat.baseVersion);
  if (!reponse.ok) return { ...echec(reponse.message || MESSAGES_FORMULAIRE.nonApplique), cause: reponse.cause };
  const defaut = etat.idEdition !== null ? MESSAGES_FORMULAIRE.modifie : MESSAGES_FORMULAIRE.cree;
  return succes(reponse.valeur, reponse.message || defaut);
}
