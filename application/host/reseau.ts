// The category Windows gives the network the PC is on: its firewall lets the phones reach the
// sharing server only on a network marked Private.
import { lirePont } from './pont';

export type CategorieReseau = 'privee' | 'publique' | 'domaine' | 'inconnue';

const CATEGORIES: readonly CategorieReseau[] = ['privee', 'publique', 'domaine', 'inconnue'];

/** Without the host, or when it cannot tell, the category is unknown: nothing is said about it. */
export async function lireCategorieReseau(): Promise<CategorieReseau> {
  const pont = lirePont();
  if (!pont) return 'inconnue';
  try {
    const reponse = await pont.invoke('categorie_reseau', {});
    return CATEGORIES.find((c) => c === reponse) ?? 'inconnue';
  } catch {
    return 'inconnue';
  }
}
