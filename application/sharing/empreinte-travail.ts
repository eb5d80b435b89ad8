// What one hashing worker does with one request; kept apart from the worker's wiring so the
// same code is tested without a worker.
import { empreinteNoble } from './empreinte-noble';

export interface DemandeEmpreinte {
  readonly secret: string;
  readonly selHex: string;
  readonly iterations: number;
}

export function traiterDemande(demande: DemandeEmpreinte): string {
  return empreinteNoble(demande.secret, demande.selHex, demande.iterations);
}
