// The WhatsApp summary of one record: a bold title, then one line per filled field.
import { formatMonnaie } from '../champs/nombres';
import { estMontantListe } from '../champs/montants';
import { estChampTelephone } from '../champs/libelles';
import type { Fiche, ModuleDefinition } from '../definitions/types';

export { MESSAGE_WHATSAPP_OUVERT } from '../messages';

export function recapitulatifWhatsApp(
  module: ModuleDefinition,
  fiche: Fiche,
  nomOrganisme: string,
  devise: string,
): string {
  const lignes = [`*${nomOrganisme} — ${module.objetCentral}*`];
  for (const champ of module.champs) {
    const valeur = fiche[champ.cle];
    if (valeur === undefined || valeur === null || String(valeur).trim() === '') continue;
    const texte = estMontantListe(champ) ? formatMonnaie(valeur, devise) : String(valeur);
    lignes.push(`- ${champ.libelle} : ${texte}`);
  }
  return lignes.join('\n');
}

/** The record's own telephone (its first filled telephone field), else none: the summary goes to it. */
export function destinataireFiche(module: ModuleDefinition, fiche: Fiche): string | undefined {
  for (const champ of module.champs) {
    if (!estChampTelephone(champ)) continue;
    const valeur = fiche[champ.cle];
    if ((typeof valeur === 'string' || typeof valeur === 'number') && /\d/.test(String(valeur))) return String(valeur);
  }
  return undefined;
}
