// The root component: the shell on the principal device's own store.
import { useMemo } from 'react';
import { Coque } from './coque/Coque';
import { depotLocal } from './coque/depot-local';

export function Application() {
  const depot = useMemo(() => depotLocal(), []);
  return <Coque depot={depot} />;
}
