// What a confirmed deletion leaves behind: the ids gone and the sentence for the message line.
import { MESSAGES_SUPPRESSION } from '../messages';
import type { IssueSuppression } from './ecrivain';

export interface BilanSuppression {
  /** The ids deleted (all of them, some before a refusal, or none). */
  supprimes: readonly string[];
  message: string;
}

export function bilanSuppression(demandes: readonly string[], issue: IssueSuppression): BilanSuppression {
  if (issue.ok) return { supprimes: issue.valeur, message: MESSAGES_SUPPRESSION.supprimes(issue.valeur.length) };
  const supprimes = issue.supprimes ?? [];
  if (supprimes.length === 0) return { supprimes, message: issue.message };
  return {
    supprimes,
    message: MESSAGES_SUPPRESSION.partielle(supprimes.length, demandes.length - supprimes.length, issue.message),
  };
}
