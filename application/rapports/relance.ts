// The WhatsApp reminder of a client who owes money: the polite message, and the telephone of the
// contact bearing the client's name when the contacts hold one.
import { formatMonnaie } from '../engine/champs/nombres';
import { trouverModuleParId } from '../engine/definitions/modules';
import type { Fiche, ValeursFiche } from '../engine/definitions/types';
import { destinataireFiche } from '../engine/ecran-module/whatsapp';
import { normaliserRecherche } from '../engine/liste/recherche';
import { MESSAGES_RAPPORTS as M } from './messages';
import type { Tables } from './donnees';
import type { DefinitionRapport } from './types';

/** A name without what follows it in brackets: "Awa Diop (Villa Djiri)" is Awa Diop. */
export function nomPrincipal(nom: string): string {
  const parenthese = nom.indexOf('(');
  return (parenthese > 0 ? nom.slice(0, parenthese) : nom).trim();
}

// Job sites and contacts name the same person with different details in brackets.
const cleNom = (nom: unknown) => normaliserRecherche(nomPrincipal(String(nom ?? '')));

/** The contact bearing the client's name, if any; the first one when several do. */
export function contactDuClient(client: string, contacts: readonly ValeursFiche[], champNom: string) {
  const cle = cleNom(client);
  if (cle === '') return undefined;
  return contacts.find((c) => c.est_formation !== true && cleNom(c[champNom]) === cle);
}

export interface Relance {
  readonly message: string;
  /** The contact's telephone; absent, WhatsApp asks whom to send to. */
  readonly destinataire?: string;
}

export function relanceClient(
  d: DefinitionRapport,
  client: string,
  montant: number,
  tables: Tables,
  organisation: { readonly nomOrganisme: string; readonly devise: string },
): Relance {
  const message = M.relance(
    nomPrincipal(client),
    formatMonnaie(montant, organisation.devise),
    organisation.nomOrganisme,
  );
  const modContacts = d.relance ? trouverModuleParId(d.relance.moduleContacts) : undefined;
  if (!d.relance || !modContacts) return { message };
  const contact = contactDuClient(client, tables[modContacts.table] ?? [], d.relance.champNom);
  const destinataire = contact ? destinataireFiche(modContacts, contact as Fiche) : undefined;
  return destinataire === undefined ? { message } : { message, destinataire };
}
