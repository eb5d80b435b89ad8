// Which device this page is: the principal (the host's window, or any page without the
// sharing server's marks) or a secondary device that reached the server over the network.
import type { ReponseInfo } from './client-wifi';

export const CHEMIN_REJOINDRE_EQUIPE = '/rejoindre-equipe';

export interface IndicesPage {
  /** The `invite` parameter of the address, trimmed ("" when absent). */
  readonly invite: string;
  readonly cheminRejoindre: boolean;
  /** `<meta name="korvex-wifi-host">` set by the sharing server in the page it serves. */
  readonly marqueur: boolean;
  /** The host's command bridge. */
  readonly pont: boolean;
}

export type RoleAppareil =
  | { readonly mode: 'principal' }
  | {
      readonly mode: 'secondaire';
      readonly invite: string;
      readonly appNom?: string;
      readonly appVersion?: string;
      readonly structureNom?: string;
    };

export function lireIndicesPage(pont: boolean): IndicesPage {
  const adresse = globalThis.location;
  const parametres = new URLSearchParams(adresse?.search ?? '');
  return {
    invite: (parametres.get('invite') ?? '').trim(),
    cheminRejoindre: (adresse?.pathname ?? '').includes(CHEMIN_REJOINDRE_EQUIPE),
    marqueur: globalThis.document?.querySelector('meta[name="korvex-wifi-host"]') != null,
    pont,
  };
}

function texte(valeur: unknown): string | undefined {
  return typeof valeur === 'string' ? valeur : undefined;
}

/** Asks the server only when the page carries one of its marks and no bridge says otherwise. */
export async function choisirRole(indices: IndicesPage, info: () => Promise<ReponseInfo>): Promise<RoleAppareil> {
  const invitation = indices.cheminRejoindre || indices.invite !== '';
  if (indices.pont && !invitation) return { mode: 'principal' };
  if (!indices.marqueur && !invitation) return { mode: 'principal' };
  const secondaireSiInvite: RoleAppareil = invitation
    ? { mode: 'secondaire', invite: indices.invite }
    : { mode: 'principal' };
  const reponse = await info();
  if (!reponse.joint || reponse.statut < 200 || reponse.statut > 299) return secondaireSiInvite;
  if (!reponse.json) return { mode: 'principal' };
  if (reponse.corps?.mode_principal === true) {
    return {
      mode: 'secondaire',
      invite: indices.invite,
      appNom: texte(reponse.corps.app_nom),
      appVersion: texte(reponse.corps.app_version),
      structureNom: texte(reponse.corps.structure_nom),
    };
  }
  return secondaireSiInvite;
}
